#pragma once
// Block copies between the visible page 0 and the scratch page 1 through the EGA latches:
// in write mode 1 one byte read loads all four planes and the write stores them, so every
// byte moved is eight pixels. Each copy first waits for the vertical retrace, which paces
// the animated effects at one piece per display frame. Positions are byte columns and rows.

#include <cstdint>

// The page-1 position back to its load-time (0, 0).
void ResetWindowCopy();
// The page-1 source or target position: column x div 8, row y.
void SetPage1Origin(int x, int y);
// For r = 0..lastRow copies byteWidth bytes from page 0 at (col, row + r) to page 1 at the
// origin's column, origin row + r.
void SaveBlockToPage1(int col, int row, int byteWidth, int lastRow);
// Copies from page 1 at the origin to page 0 at (col, row), one byte column at a time from
// left to right, each column top to bottom, lastRow + 1 rows per column.
void RestoreBlockFromPage1(int col, int row, int byteColumns, int lastRow);
// Waits until the vertical retrace starts, then until it ends.
void WaitRetrace();
