/*
 * Draws frames cell by cell and stacks windows by keeping, in each FramedWindow, the covered
 * cells, the kit's state and the cursor. Closing puts all three back, so nested windows must be
 * closed in the reverse order of opening.
 */
#include "textkit/text_windows.h"

#include "bios/bios.h"
#include "ega/ega.h"
#include "machine/machine.h"
#include "textkit/private/text_cells.h"

void DrawTextFrame(int left, int top, int right, int bottom, const BorderChars& chars,
                   std::uint8_t frameAttr, std::string_view title, std::uint8_t titleAttr) {
  for (int c = left + 1; c < right; ++c) {
    PutTextCell(c, top, chars.horizontal, frameAttr);
    PutTextCell(c, bottom, chars.horizontal, frameAttr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    PutTextCell(left, r, chars.vertical, frameAttr);
    PutTextCell(right, r, chars.vertical, frameAttr);
  }
  // The edge loops leave out the corners, which get their own characters here.
  PutTextCell(left, top, chars.topLeft, frameAttr);
  PutTextCell(right, top, chars.topRight, frameAttr);
  PutTextCell(left, bottom, chars.bottomLeft, frameAttr);
  PutTextCell(right, bottom, chars.bottomRight, frameAttr);
  const int inside = right - left - 1;
  if (!title.empty() && inside > 0) {
    title = title.substr(0, static_cast<std::size_t>(inside));
    // With left 1 and right 12 the inside is 10, so a title of 4 starts at column 5. An odd spare
    // column falls to the right.
    const int start = left + 1 + (inside - static_cast<int>(title.size())) / 2;
    for (std::size_t i = 0; i < title.size(); ++i)
      PutTextCell(start + static_cast<int>(i), top, static_cast<std::uint8_t>(title[i]), titleAttr);
  }
  TextCellsChanged();
}

void OpenFramedWindow(FramedWindow& window, int left, int top, int right, int bottom,
                      const BorderChars& chars, std::uint8_t frameAttr, std::uint8_t bodyAttr,
                      std::string_view title) {
  if (left < 1 || top < 1 || right > ScreenColumns() || bottom > ScreenRows()) return;
  // The smallest window is 3 by 3, with one cell inside.
  if (right - left < 2 || bottom - top < 2) return;
  // State and cursor are taken first, since SetTextWindow below replaces the window and moves the
  // cursor.
  window.outer = textKit;
  window.outerCursorColumn = pc().ega().text().cursorColumn + 1;
  window.outerCursorRow = pc().ega().text().cursorRow + 1;
  SaveScreenArea(window.under, left, top, right, bottom);
  DrawTextFrame(left, top, right, bottom, chars, frameAttr, title, frameAttr);
  SetTextWindow(left + 1, top + 1, right - 1, bottom - 1);
  // Must precede ClearWindow, which blanks in the current attribute.
  SetTextAttr(bodyAttr);
  ClearWindow();
  window.open = true;
}

void CloseFramedWindow(FramedWindow& window) {
  if (!window.open) return;
  RestoreScreenArea(window.under);
  // Assigned directly, as SetTextWindow would move the cursor to the window's corner.
  textKit = window.outer;
  pc().bios().setCursorPosition(window.outerCursorColumn - 1, window.outerCursorRow - 1);
  window.open = false;
}
