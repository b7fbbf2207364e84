/*
 * Reaches the current machine's text screen, whose cells count from 0, by taking one off each
 * column and row. Positions are not checked here.
 */
#include "textkit/private/text_cells.h"

#include "ega/ega.h"
#include "machine/machine.h"

namespace {
TextScreen& Screen() {
  return pc().ega().text();
}
}  // namespace

void PutTextCell(int column, int row, std::uint8_t ch, std::uint8_t attr) {
  Screen().charAt(column - 1, row - 1) = ch;
  Screen().attrAt(column - 1, row - 1) = attr;
}

std::uint16_t TextCellWord(int column, int row) {
  // Character 0x41 with attribute 0x1F reads as 0x1F41; PutTextCellWord splits the word the same
  // way, so a saved cell goes back unchanged.
  return static_cast<std::uint16_t>(Screen().attrAt(column - 1, row - 1) << 8 |
                                    Screen().charAt(column - 1, row - 1));
}

void PutTextCellWord(int column, int row, std::uint16_t word) {
  PutTextCell(column, row, static_cast<std::uint8_t>(word & 0xFF),
              static_cast<std::uint8_t>(word >> 8));
}

void SetTextCellAttr(int column, int row, std::uint8_t attr) {
  Screen().attrAt(column - 1, row - 1) = attr;
}

void TextCellsChanged() {
  pc().ega().touch();
}
