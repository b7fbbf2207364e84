/*
 * Paints the editor's surroundings from fixed coordinates. drawEditorScreen lays the coloured bars
 * first, then the grid, pictograms, menu bar, swatches, scroll pad and status texts on top of
 * them. The graphics settings are pushed before painting and popped after it, and drawScrollPad
 * does the same for itself, so it can also be called alone.
 */
#include "editor/editor_screen.h"

#include "editor/menu_mockups.h"
#include "fonts/text_settings.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/chrome/status_bar.h"
#include "frame/chrome/tool_pictograms.h"
#include "frame/frame_player.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "types/screen_rect.h"

namespace {

void solidBar(int colour, const ScreenRect& r) {
  SetFillStyle(SolidFill, colour);
  Bar(r.x1, r.y1, r.x2, r.y2);
}

void drawBorders() {
  // The dark grey ground comes first; the tool column's other colours are painted over it.
  solidBar(DarkGray, {0, 0, 64, 349});
  solidBar(DarkGray, {64, 285, 639, 349});
  solidBar(LightGray, {0, 11, 64, 220});
  solidBar(Cyan, {0, 223, 64, 283});
  solidBar(White, {0, 286, 64, 321});
  solidBar(DarkGray, {68, 286, 639, 322});
  solidBar(DarkGray, {0, 324, 639, 349});
}

void drawToolGrid() {
  SetColor(Blue);
  Rectangle(0, 11, 32, 221);
  Rectangle(0, 223, 32, 283);
  Rectangle(32, 11, 64, 221);
  Rectangle(32, 223, 64, 283);
  for (int i = 1; i <= 7; ++i) Line(0, 30 * i + 11, 64, 30 * i + 11);
  // The lower block starts at 223, two pixels below the upper one's end at 221, hence 13 in place
  // of 11.
  for (int i = 7; i <= 9; ++i) Line(0, 30 * i + 13, 64, 30 * i + 13);
}

struct Arrow {
  int x1, y1, x2, y2;  // button
  int shaftX1, shaftY1, shaftX2, shaftY2;
  int tipX, tipY, baseX1, baseY1, baseX2, baseY2;
  // Must lie inside the arrow head's triangle.
  int fillX, fillY;
};

void drawArrowButton(const Arrow& a) {
  SetFillStyle(SolidFill, LightCyan);
  Bar(a.x1, a.y1, a.x2, a.y2);
  SetColor(DarkGray);
  SetLineStyle(SolidLn, 0, NormWidth);
  Rectangle(a.x1, a.y1, a.x2, a.y2);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(a.shaftX1, a.shaftY1, a.shaftX2, a.shaftY2);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(a.tipX, a.tipY, a.baseX1, a.baseY1);
  Line(a.baseX1, a.baseY1, a.baseX2, a.baseY2);
  Line(a.baseX2, a.baseY2, a.tipX, a.tipY);
  SetFillStyle(SolidFill, DarkGray);
  // The closed head outline in DarkGray stops the fill; through a gap it would spread over the
  // button.
  FloodFill(a.fillX, a.fillY, DarkGray);
}

}  // namespace

void drawScrollPad(int cx, int cy) {
  PushGraphState();
  SetWriteMode(CopyPut);
  // Left, up, right and down. Centred at (32, 304) they span 1 to 63 across and 290 to 318 down,
  // inside the white block.
  const Arrow arrows[] = {
      {cx - 31, cy - 7, cx - 10, cy + 7, cx - 13, cy, cx - 19, cy, cx - 28, cy, cx - 19, cy - 4,
       cx - 19, cy + 4, cx - 21, cy},
      {cx - 10, cy - 14, cx + 10, cy, cx, cy - 3, cx, cy - 6, cx, cy - 11, cx - 6, cy - 6, cx + 6,
       cy - 6, cx, cy - 8},
      {cx + 10, cy - 7, cx + 31, cy + 7, cx + 13, cy, cx + 19, cy, cx + 28, cy, cx + 19, cy - 4,
       cx + 19, cy + 4, cx + 21, cy},
      {cx - 10, cy, cx + 10, cy + 14, cx, cy + 3, cx, cy + 6, cx, cy + 11, cx - 6, cy + 6, cx + 6,
       cy + 6, cx, cy + 8},
  };
  for (const Arrow& a : arrows) drawArrowButton(a);
  PopGraphState();
}

void drawEditorScreen() {
  PushGraphState();
  // Colour and line settings are read before painting changes them, since the swatches are given
  // the caller's values.
  const int startColour = GetColor();
  LineSettingsType line;
  GetLineSettings(line);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetWriteMode(CopyPut);
  drawBorders();
  drawToolGrid();
  for (int column = 0; column <= 1; ++column) {
    // Pictograms are numbered 1 to 9 in the left column and 11 to 19 in the right; column 1, row 3
    // is 13.
    for (int row = 1; row <= 9; ++row)
      drawToolPictogram(static_cast<std::uint8_t>(column * 10 + row));
  }
  selectFont(0, 0, 1);
  setTextJustify(LeftText, TopText);
  DrawMenuBar();
  drawPatternSwatches(static_cast<std::uint8_t>(startColour));
  drawColourSwatches();
  drawLineStyleSwatches(static_cast<std::uint8_t>(line.thickness));
  markLineStyle(static_cast<std::uint8_t>(player.lineStyleIndex));
  drawScrollPad(32, 304);
  showFrameName();
  drawStatusCaptions();
  showPointerCoordinates();
  PopGraphState();
}
