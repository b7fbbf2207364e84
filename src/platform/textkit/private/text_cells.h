#pragma once
// The cells of the text screen for the kit's own units: character and attribute of a
// screen column and row (1-based, on the screen; callers clip). Writes mark the display
// memory changed only through TextCellsChanged, once per operation.

#include <cstdint>

void PutTextCell(int column, int row, std::uint8_t ch, std::uint8_t attr);
// Character in the low byte, attribute in the high byte, as in display memory.
std::uint16_t TextCellWord(int column, int row);
void PutTextCellWord(int column, int row, std::uint16_t word);
void SetTextCellAttr(int column, int row, std::uint8_t attr);
void TextCellsChanged();
