#pragma once
// Reading the text screen in tests: characters and attributes of screen columns and rows
// counted from 1, as the text-mode kits count them.

#include <cstdint>
#include <string>

#include "ega/ega.h"
#include "machine/machine.h"

inline std::uint8_t CharAt(int column, int row) {
  return pc().ega().text().charAt(column - 1, row - 1);
}
inline std::uint8_t AttrAt(int column, int row) {
  return pc().ega().text().attrAt(column - 1, row - 1);
}
// The characters of row from column first to column last.
inline std::string RowText(int row, int first = 1, int last = 80) {
  std::string text;
  for (int c = first; c <= last; ++c) text += static_cast<char>(CharAt(c, row));
  return text;
}
// The column (first to last) of row whose attribute differs from attr; 0 when none does.
inline int FirstAttrOtherThan(std::uint8_t attr, int row, int first = 1, int last = 80) {
  for (int c = first; c <= last; ++c)
    if (AttrAt(c, row) != attr) return c;
  return 0;
}
// The cursor as the screen shows it (1-based screen column and row).
inline int ScreenCursorColumn() {
  return pc().ega().text().cursorColumn + 1;
}
inline int ScreenCursorRow() {
  return pc().ega().text().cursorRow + 1;
}
