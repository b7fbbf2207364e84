#pragma once
// The pictograms of the editor's tool cells: one small drawing per tool number
// column * 10 + row (rows 1..9 of columns 0 and 1), mainly dark grey with some parts filled.

#include <cstdint>

// The top-left corner of the cell of a tool number (rows 8 and 9 lie 2 pixels lower).
struct ToolCell {
  int x0, y0;
};
ToolCell toolCellOf(std::uint8_t tool);

// Draws the pictogram of tool into its cell; numbers without a cell draw nothing.
void drawToolPictogram(std::uint8_t tool);
