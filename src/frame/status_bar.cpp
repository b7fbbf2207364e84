/*
 * Repaints the pointer's coordinates in the status bar unless the flags in statusBar forbid it,
 * saving the caller's viewport and drawing attributes first and putting them back afterwards.
 */
#include "frame/status_bar.h"

#include <cmath>
#include <string>

#include "engine/pointer.h"
#include "frame/view_transform.h"
#include "graph/graph.h"
#include "ui/graph_state_stack.h"

StatusBarState statusBar;

void ResetStatusBar() { statusBar = StatusBarState{}; }

namespace {
void WriteValue(int x, int y, std::int16_t value) {
  const std::string text = std::to_string(value);
  OutTextXY(x, y, text);
}
}  // namespace

void showPointerCoordinates() {
  if (!statusBar.editorVisible || statusBar.mapView) return;
  PushGraphState();
  ViewPortType saved;
  GetViewSettings(saved);
  SetViewPort(0, 0, 639, 349, true);
  SetFillStyle(SolidFill, 8);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, BottomText);
  SetColor(10);
  Bar(420, 325, 470, 335);
  Bar(500, 325, 550, 335);
  Bar(580, 325, 640, 335);
  const auto x = static_cast<std::int16_t>(fixDiv(pointer.pointerX, view.scaleFixed) + view.originX);
  // Screen y grows downwards, so it is subtracted from 350: at scale 1 and origin 0 a pointerY of
  // 100 gives 350 - 131 = 219. Masking keeps the low 16 bits, so a larger result wraps.
  const auto y = static_cast<std::int16_t>(
      static_cast<std::int64_t>(std::trunc(350 - 1.31 * (pointer.pointerY / view.scale - view.originY))) & 0xFFFF);
  const std::int16_t z = fixDiv(pointer.pointerZ, view.scaleFixed);
  WriteValue(420, 334, x);
  WriteValue(500, 334, y);
  WriteValue(580, 334, z);
  SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  PopGraphState();
}
