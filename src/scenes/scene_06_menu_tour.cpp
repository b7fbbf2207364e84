// Scene 6: every pull-down from "Кадр" to "Спецсредства" opened in turn, the pointer
// sliding along the bar from header to header.

#include "editor/menu_mockups.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

namespace {
constexpr int kFrameMenu = 2;
constexpr int kLastMenu = 7;
constexpr int kLastExplainedMenu = 4;  // "Параметры"
}  // namespace

void scene_menu_tour() {
  Glide(105, 5);
  OpenFrameMenu();
  LongPause();
  RunWindowSection();
  for (int header = kFrameMenu + 1; header <= kLastMenu; ++header) {
    Glide(static_cast<std::int16_t>(HeaderX(header) + 5), 5);
    ShortPause();
    ClosePullDown();
    ShortPause();
    OpenMenu(header);
    LongPause();
    if (header <= kLastExplainedMenu) RunWindowSection();
    Pause();
    Pause();
    Pause();
  }
  ClosePullDown();
}
