/*
 * Lays out the palette on a 30-pixel column pitch, pattern swatches above colour swatches, with
 * the line-style panel to their right. The draw functions paint a whole row or panel, and the mark
 * functions repaint only the frame or marker of one entry. The line-style panel wipes its marker
 * column, so the marker has to be set after the panel is drawn.
 */
#include "frame/chrome/palette_swatches.h"

#include "demo/pointer.h"
#include "frame/chrome/status_bar.h"
#include "frame/chrome/tool_pictograms.h"
#include "frame/model/player_state.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "regions/xor_highlight_box.h"

namespace {

void plainLines() {
  SetLineStyle(SolidLn, 0, NormWidth);
  SetWriteMode(CopyPut);
}

}  // namespace

void markFillPattern(std::uint8_t index, bool highlighted) {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  plainLines();
  // Index runs from 1 to 16 and is not checked here: 3 gives a = 60 and a border at 130..155, the
  // same box as swatch 3 in drawPatternSwatches.
  const int a = (index - 1) * 30;
  SetColor(highlighted ? LightRed : DarkGray);
  Rectangle(a + 68, 287, a + 97, 305);
  Rectangle(a + 69, 288, a + 96, 304);
  SetColor(highlighted ? LightRed : LightCyan);
  Rectangle(a + 70, 289, a + 95, 303);
  PopGraphState();
}

void drawPatternSwatches(std::uint8_t colour) {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  plainLines();
  SetColor(LightCyan);
  for (int i = 1; i <= 16; ++i) {
    SetFillPattern(fillPatterns[i], colour);
    Bar(30 * i + 40, 289, 30 * i + 65, 303);
    Rectangle(30 * i + 40, 289, 30 * i + 65, 303);
  }
  // This adds the current frame only; a frame left on another swatch is taken off by
  // markFillPattern with false.
  markFillPattern(static_cast<std::uint8_t>(player.fillPatternIndex), true);
  PopGraphState();
}

void drawColourSwatches() {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  plainLines();
  SetColor(LightCyan);
  for (int c = 0; c <= 15; ++c) {
    SetFillStyle(SolidFill, c);
    Bar(30 * c + 70, 306, 30 * c + 95, 320);
    Rectangle(30 * c + 70, 306, 30 * c + 95, 320);
  }
  PopGraphState();
}

void drawLineStyleSwatches(std::uint8_t thickness) {
  if (!statusBar.editorVisible) return;
  PushGraphState();
  SetColor(DarkGray);
  SetWriteMode(CopyPut);
  SetFillStyle(SolidFill, LightCyan);
  Bar(550, 289, 635, 320);
  for (int i = 0; i <= 3; ++i) {
    SetLineStyle(UserBitLn, linePatterns[i + 1], thickness);
    Line(553, 295 + 6 * i, 595, 295 + 6 * i);
  }
  SetFillStyle(SolidFill, DarkGray);
  Bar(620, 294, 625, 299);
  Bar(615, 304, 630, 314);
  PopGraphState();
}

void markLineStyle(std::uint8_t index) {
  if (!statusBar.editorVisible || index == 0 || index >= 5) return;
  PushGraphState();
  plainLines();
  SetFillStyle(SolidFill, LightCyan);
  Bar(596, 289, 615, 320);
  SetColor(DarkGray);
  // Index 1 gives b = 295, the row of the first sample.
  const int b = 6 * index + 289;
  Line(600, b, 610, b - 4);
  Line(600, b, 610, b + 4);
  Line(610, b - 4, 610, b + 4);
  SetFillStyle(SolidFill, DarkGray);
  // The fill starts inside the arrowhead and stops at its dark grey outline, so the three lines
  // must be solid, closed and of that colour.
  FloodFill(605, b, DarkGray);
  PopGraphState();
}

void toggleToolHighlight(std::uint8_t tool) {
  if (!statusBar.editorVisible) return;
  const ToolCell cell = toolCellOf(tool);
  // The pointer is taken off first so that the XOR acts on the cell's own pixels, then shown again
  // on top.
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  XorHighlightBox(cell.x0 + 1, cell.y0 + 1, cell.x0 + 31, cell.y0 + 29, Yellow);
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}
