// Scene 18: "Окна", "Создать окно переходов": the window's place marked with a rubber
// rectangle, linked to a frame chosen in the file selector, and its corner marks drawn.
// Nothing is written into the frame.

#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/object_icons.h"
#include "frame/model/frame_objects.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/answer_text.h"
#include "ui/file_selector.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr ScreenPoint kFrom{200, 150};
constexpr ScreenPoint kTo{500, 250};

void OpenItem() {
  Pause();
  RunWindowSection();
  Glide(static_cast<std::int16_t>(HeaderX(6) + 10), 5);
  ShortPause();
  OpenWindowsMenu();
  LongPause();
  GlideToMenuItem(2);
  Pause();
  Pause();
  HidePointer();
  MoveMenuHighlight(1, 2);
  ClosePullDown();
  ShowPointer();
  Pause();
}

void MarkPlace() {
  Glide(kFrom.x, kFrom.y);
  PushGraphState();
  SetColor(12);
  SetLineStyle(SolidLn, 0, NormWidth);
  RubberRectangle(kTo.x - kFrom.x, kTo.y - kFrom.y);
  Pause();
  HidePointer();
  SetWriteMode(XORPut);
  Rectangle(kFrom.x, kFrom.y, pointer.pointerX, pointer.pointerY);
  PopGraphState();
}

}  // namespace

void scene_transition_window() {
  OpenItem();
  MarkPlace();
  script.scriptMode = true;
  script.scriptText = "m0,20 p6000 mb1";
  answer.answerText = FileSelect("*.mgm", false, "Переход"_cp, "*.mgm");
  TransitionWindow& window = frameObjects.transitionWindow;
  const Point3D from = WorldPoint(kFrom.x, kFrom.y), to = WorldPoint(kTo.x, kTo.y);
  window.x1 = from.x;
  window.y1 = from.y;
  window.x2 = to.x;
  window.y2 = to.y;
  window.targetFrame = answer.answerText.view();
  drawTransitionWindow(window);
  ShowPointer();
}
