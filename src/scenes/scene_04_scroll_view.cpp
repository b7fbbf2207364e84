// Scene 4: the scroll pad moves the view by 100 world units at a time; after every change
// the header is rewritten and the frame replayed. "Параметры", "Сброс координат" then puts
// both origins back to 0.

#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/model/view_transform.h"
#include "scenes/scene_steps.h"
#include "scenes/scene_views.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr std::int16_t kScrollStep = 100;

void Scroll(std::int16_t dx, std::int16_t dy) {
  ScrollView(dx, dy);
  RewriteHeaderAndReplay();
}

// Two pauses, the glide to the next arrow of the scroll pad and a pause.
void OnToArrow(std::int16_t x, std::int16_t y) {
  Pause();
  Pause();
  Glide(x, y);
  Pause();
}

void ResetCoordinates() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(4) + 10), 5);
  ShortPause();
  OpenParametersMenu();
  LongPause();
  RunWindowSection();
  GlideToMenuItem(8);
  Pause();
  Pause();
  HighlightItem(8);
  Pause();
  ClosePullDown();
  view.originX = 0;
  view.originY = 0;
  RewriteHeaderAndReplay();
  HidePointer();
  pointer.pointerX = 150;
  pointer.pointerY = 150;
  pointer.pointerZ = 0;
  ShowPointer();
}

}  // namespace

void scene_scroll_view() {
  Glide(60, 305);
  RunWindowSection();
  Scroll(kScrollStep, 0);
  OnToArrow(30, 295);
  Scroll(0, kScrollStep);
  OnToArrow(10, 305);
  Scroll(-kScrollStep, 0);
  OnToArrow(10, 305);
  Scroll(-kScrollStep, 0);
  RunWindowSection();
  ResetCoordinates();
}
