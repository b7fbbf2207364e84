// Scene 3: the line tool draws a triangle as three rubber lines, each written as a
// two-point figure.

#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

void scene_draw_lines() {
  RunWindowSection();
  ToolOn(20, 150, 5);
  Glide(100, 100);
  struct Segment {
    ScreenPoint start, end;
  };
  constexpr Segment kTriangle[] = {
      {{100, 100}, {250, 100}}, {{250, 100}, {200, 150}}, {{200, 150}, {100, 100}}};
  for (const Segment& s : kTriangle) {
    RubberLines({s.start}, s.end.x - s.start.x, s.end.y - s.start.y);
    DrawAndWriteLine(s.start, s.end);
    Pause();
  }
  ToolOff(5);
}
