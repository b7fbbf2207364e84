/*
 * Copies a rectangle of text cells into a list and back. Both loops use the clipped bounds kept in
 * the area, so the list's order matches the cells.
 */
#include "textkit/screen_areas.h"

#include <algorithm>

#include "textkit/private/text_cells.h"
#include "textkit/text_output.h"

void SaveScreenArea(SavedScreenArea& area, int left, int top, int right, int bottom) {
  area.left = std::max(left, 1);
  area.top = std::max(top, 1);
  area.right = std::min(right, ScreenColumns());
  area.bottom = std::min(bottom, ScreenRows());
  // A rectangle wholly off the screen has crossed bounds here, so nothing is saved.
  area.cells.clear();
  for (int r = area.top; r <= area.bottom; ++r)
    for (int c = area.left; c <= area.right; ++c) area.cells.push_back(TextCellWord(c, r));
}

void RestoreScreenArea(const SavedScreenArea& area) {
  if (area.cells.empty()) return;
  std::size_t i = 0;
  for (int r = area.top; r <= area.bottom; ++r)
    for (int c = area.left; c <= area.right; ++c) PutTextCellWord(c, r, area.cells[i++]);
  TextCellsChanged();
}
