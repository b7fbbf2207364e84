/*
 * Turns window-relative calls into writes of single screen cells and moves of the one video
 * cursor. The window's edges and the attribute are kept in textKit; the cursor position is not,
 * but is read back from the video state when needed. The row helpers only change cells, and the
 * public routines built on them call TextCellsChanged once their batch of writes is done.
 */
#include "textkit/text_output.h"

#include <algorithm>

#include "bios/bios.h"
#include "ega/ega.h"
#include "machine/machine.h"
#include "textkit/private/text_cells.h"

TextKitState textKit;

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kHiddenCursorLine = 0x20;  // bit 5 of the start line hides it
constexpr std::uint8_t kNormalCursorStart = 12;
constexpr std::uint8_t kNormalCursorEnd = 13;

int WindowWidth() {
  return textKit.windowRight - textKit.windowLeft + 1;
}
int WindowHeight() {
  return textKit.windowBottom - textKit.windowTop + 1;
}

// The cursor in screen columns and rows (1-based).
int ScreenCursorColumn() {
  return pc().ega().text().cursorColumn + 1;
}
int ScreenCursorRow() {
  return pc().ega().text().cursorRow + 1;
}
void PlaceScreenCursor(int column, int row) {
  // The kit counts from 1, the BIOS from 0.
  pc().bios().setCursorPosition(column - 1, row - 1);
}

void BlankRow(int row, int fromColumn, int toColumn, std::uint8_t attr) {
  for (int c = fromColumn; c <= toColumn; ++c) PutTextCell(c, row, kBlank, attr);
}

// Copies the window's row from to row to.
void CopyWindowRow(int from, int to) {
  // Whole cell words are copied, so each character keeps its own attribute.
  for (int c = textKit.windowLeft; c <= textKit.windowRight; ++c)
    PutTextCellWord(c, to, TextCellWord(c, from));
}

}  // namespace

void ResetTextKit() {
  // Only the window and attribute go back to their defaults; the cursor, blink and palette stay as
  // they are.
  textKit = TextKitState{};
}

int ScreenColumns() {
  return TextScreen::kColumns;
}
int ScreenRows() {
  return TextScreen::kRows;
}

void SetTextWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenColumns() || bottom > ScreenRows()) return;
  if (left > right || top > bottom) return;
  textKit.windowLeft = left;
  textKit.windowTop = top;
  textKit.windowRight = right;
  textKit.windowBottom = bottom;
  // The old position may lie outside the new window, and WriteText starts wherever the cursor
  // stands.
  PlaceScreenCursor(left, top);
}

void SetTextAttr(std::uint8_t attr) {
  textKit.textAttr = attr;
}
std::uint8_t CurrentTextAttr() {
  return textKit.textAttr;
}

void SetTextColor(std::uint8_t foreground) {
  textKit.textAttr = static_cast<std::uint8_t>((textKit.textAttr & 0xF0) | (foreground & 0x0F));
}

void SetTextBackground(std::uint8_t background) {
  // Background 1 on attribute 0x07 gives 0x17; the cast drops bits of background above the low
  // four.
  textKit.textAttr = static_cast<std::uint8_t>((textKit.textAttr & 0x0F) | (background << 4));
}

void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  // In a window starting at column 11, row 5, position (3, 2) is screen column 13, row 6.
  PlaceScreenCursor(textKit.windowLeft + column - 1, textKit.windowTop + row - 1);
}

int CursorColumn() {
  return ScreenCursorColumn() - textKit.windowLeft + 1;
}
int CursorRow() {
  return ScreenCursorRow() - textKit.windowTop + 1;
}

void ClearWindow() {
  for (int r = textKit.windowTop; r <= textKit.windowBottom; ++r)
    BlankRow(r, textKit.windowLeft, textKit.windowRight, textKit.textAttr);
  TextCellsChanged();
  PlaceScreenCursor(textKit.windowLeft, textKit.windowTop);
}

void ClearToLineEnd() {
  BlankRow(ScreenCursorRow(), ScreenCursorColumn(), textKit.windowRight, textKit.textAttr);
  TextCellsChanged();
}

void WriteText(std::string_view text) {
  int column = ScreenCursorColumn();
  int row = ScreenCursorRow();
  for (char ch : text) {
    PutTextCell(column++, row, static_cast<std::uint8_t>(ch), textKit.textAttr);
    // The wrap comes right after the last column is filled, not before the next character. Writing
    // the window's bottom right cell therefore scrolls at once, even when the text ends there.
    if (column <= textKit.windowRight) continue;
    column = textKit.windowLeft;
    if (++row > textKit.windowBottom) {
      ShiftWindowUp(1);
      row = textKit.windowBottom;
    }
  }
  TextCellsChanged();
  // The position is tracked in locals during the loop, so the cursor moves once per call.
  PlaceScreenCursor(column, row);
}

void WriteAt(std::string_view text, int row, int column, std::uint8_t attr) {
  // Row 2, column 79 is cell 158, so "ABC" fills columns 79 and 80 of row 2 and column 1 of row 3.
  int cell = (row - 1) * ScreenColumns() + (column - 1);
  const int cells = ScreenColumns() * ScreenRows();
  for (char ch : text) {
    if (cell >= 0 && cell < cells)
      PutTextCell(cell % ScreenColumns() + 1, cell / ScreenColumns() + 1,
                  static_cast<std::uint8_t>(ch), attr);
    // Cells before the screen's start are counted too, so the rest of the text still lands in its
    // place.
    ++cell;
  }
  TextCellsChanged();
}

void ShiftWindowUp(int lines) {
  const int height = WindowHeight();
  // A negative count acts as 0: all rows are kept and none is blanked.
  const int kept = lines >= height ? 0 : height - std::max(lines, 0);
  // Runs from the top down, because each target row lies above its source and must not be
  // overwritten before it is read.
  for (int i = 0; i < kept; ++i)
    CopyWindowRow(textKit.windowTop + (height - kept) + i, textKit.windowTop + i);
  for (int r = textKit.windowTop + kept; r <= textKit.windowBottom; ++r)
    BlankRow(r, textKit.windowLeft, textKit.windowRight, textKit.textAttr);
  TextCellsChanged();
}

void ShiftWindowDown(int lines) {
  const int height = WindowHeight();
  const int kept = lines >= height ? 0 : height - std::max(lines, 0);
  for (int i = kept - 1; i >= 0; --i)
    CopyWindowRow(textKit.windowTop + i, textKit.windowBottom - (kept - 1) + i);
  for (int r = textKit.windowTop; r < textKit.windowTop + (height - kept); ++r)
    BlankRow(r, textKit.windowLeft, textKit.windowRight, textKit.textAttr);
  TextCellsChanged();
}

void HideTextCursor() {
  pc().bios().setCursorShape(kHiddenCursorLine, 0);
}

void ShowUnderlineCursor() {
  pc().bios().setCursorShape(kNormalCursorStart, kNormalCursorEnd);
}

void SetTextBlink(bool blinkOn) {
  pc().bios().setBlink(blinkOn);
}

void SetPaletteRegister(int index, std::uint8_t egaColor) {
  pc().bios().setPaletteRegister(index, egaColor);
}
