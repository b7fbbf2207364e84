/*
 * Refreshes the status row through the stroked-text renderer with the built-in font. Each display
 * function checks the visibility flag, blanks its fields in dark grey and writes the new text over
 * them. The pointer code reaches the coordinate display through a hook installed at start-up, so
 * that function may run while another viewport is set.
 */
#include "frame/chrome/status_bar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "types/cp866.h"

StatusBarState statusBar;

void ResetStatusBar() {
  statusBar = StatusBarState{};
}

void InstallEditorPointerHooks() {
  pointerHooks.projectDepth = projectPoint;
  pointerHooks.showCoordinates = showPointerCoordinates;
}

namespace {

void writeValue(int x, int y, std::int16_t value) {
  outTextStroked(x, y, std::to_string(value));
}

// The texts of the row: the built-in font, light green, the given justification.
void startText(int vert) {
  // Has to run before any text is written, because the renderer draws nothing without a font.
  selectFont(0, 0, 1);
  setTextJustify(LeftText, vert);
  SetColor(LightGreen);
}

}  // namespace

void showPointerCoordinates() {
  if (!statusBar.editorVisible || statusBar.mapView) return;
  PushGraphState();
  ViewPortType saved;
  GetViewSettings(saved);
  // The row is placed in whole-screen coordinates, so the caller's viewport is replaced here and
  // put back below.
  SetViewPort(0, 0, 639, 349, true);
  SetFillStyle(SolidFill, DarkGray);
  startText(BottomText);
  Bar(420, 325, 470, 335);
  Bar(500, 325, 550, 335);
  Bar(580, 325, 640, 335);
  const auto x = low16(fixDiv(pointer.pointerX, view.scaleFixed) + view.originX);
  // With scale 2, pointerY 120 and originY 10 this is 350 - 1.31 * 50 = 284.5, stored as 284.
  const auto y =
      low16(truncTowardZero(350 - 1.31 * (pointer.pointerY / view.scale - view.originY)));
  const std::int16_t z = fixDiv(pointer.pointerZ, view.scaleFixed);
  writeValue(420, 334, x);
  writeValue(500, 334, y);
  writeValue(580, 334, z);
  SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  PopGraphState();
}

void showScale() {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  SetFillStyle(SolidFill, DarkGray);
  Bar(330, 325, 380, 334);
  startText(BottomText);
  char text[64];
  std::snprintf(text, sizeof text, "%5.3f", view.scale);
  // The cut drops digits after rounding: 12.3456 becomes 12.346 and shows as 12.34.
  outTextStroked(330, 334, std::string(text).substr(0, 5));
  PopGraphState();
}

void drawStatusCaptions() {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  SetFillStyle(SolidFill, DarkGray);
  startText(TopText);
  // These bars also wipe the coordinate values, which are not redrawn here.
  Bar(320, 325, 400, 335);
  Bar(400, 325, 480, 335);
  Bar(480, 325, 560, 335);
  Bar(560, 325, 640, 335);
  // The captions follow the bars because this one runs past x = 320, where a bar would cover its
  // end.
  outTextStroked(260, 325, "Масштаб="_cp);
  outTextStroked(403, 325, "x=");
  outTextStroked(483, 325, "y=");
  outTextStroked(563, 325, "z=");
  showScale();
  PopGraphState();
}

void showFrameName() {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  SetFillStyle(SolidFill, DarkGray);
  startText(TopText);
  Bar(0, 325, 250, 334);
  const std::string_view name = demo.currentFrameName.view();
  const std::size_t cut = name.find_last_of(":\\");
  // The extension stays: C:\DEMO\A.FRM shows as A.FRM.
  const std::string_view shown = cut == std::string_view::npos ? name : name.substr(cut + 1);
  outTextStroked(5, 325, shown.substr(0, 64));
  PopGraphState();
}
