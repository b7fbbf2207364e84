#include "winscript/window_effects.h"

#include <algorithm>

#include "demo/pacing.h"
#include "machine/machine.h"
#include "textkit/crt.h"
#include "winscript/window_copy.h"
#include "winscript/window_script.h"

namespace {

constexpr int kSaveRow = 175;      // page-1 row where the screen under the window is kept
constexpr int kBandRows = 8;       // rows of a zigzag band and a spiral step
constexpr int kPieceColumns = 10;  // byte columns of a zigzag piece
constexpr std::uint16_t kSilentUpToHz = 18;

int Col() {
  return windowScript.winX / 8;
}
int SavedColumns() {
  return (windowScript.shadowDx + windowScript.winWidth) / 8;
}
int SavedLastRow() {
  return windowScript.shadowDy + windowScript.winHeight;
}

// One click before an effect piece, at a random frequency in soundLow .. soundHigh - 1.
void Click() {
  const WindowScript& w = windowScript;
  const int range = w.soundHigh > w.soundLow ? w.soundHigh - w.soundLow : 0;
  const auto hz =
      static_cast<std::uint16_t>(w.soundLow + pc().random(static_cast<std::uint32_t>(range)));
  if (hz <= kSilentUpToHz) {
    NoSound();
  } else {
    SoundIfOn(hz);
  }
}

// Copies a piece from page 1 at pixel position (x, y) to page 0 at the window's column
// plus col, the window's row plus row.
void CopyPiece(int x, int y, int col, int row, int columns, int lastRow) {
  SetPage1Origin(x, y);
  RestoreBlockFromPage1(Col() + col, windowScript.winY + row, columns, lastRow);
}

// The part of the area (byte columns 0..columns-1, rows 0..lastRow) a spiral piece covers.
// The spiral's nine-row bands reach past windows less than eight rows high; kept to the
// area, they never copy rows that are neither the window picture nor the saved screen.
struct Area {
  int fromRow;  // page-1 row of the area's row 0
  int columns;
  int lastRow;
};

void CopyWithin(const Area& area, int col, int row, int columns, int lastRow) {
  const int top = std::max(row, 0);
  const int bottom = std::min(row + lastRow, area.lastRow);
  const int left = std::max(col, 0);
  const int right = std::min(col + columns, area.columns);
  if (top > bottom || left >= right) return;
  CopyPiece(left * 8, area.fromRow + top, left, top, right - left, bottom - top);
}

void SaveUnderWindow() {
  SetPage1Origin(0, kSaveRow);
  SaveBlockToPage1(Col(), windowScript.winY, SavedColumns(), SavedLastRow());
}

void CopyShadowStrips() {
  const WindowScript& w = windowScript;
  if (w.shadowDx > 0) {
    SetPage1Origin(w.winWidth, w.shadowDy);
    RestoreBlockFromPage1((w.winX + w.winWidth) / 8, w.winY + w.shadowDy, w.shadowDx / 8,
                          w.winHeight);
  }
  if (w.shadowDy > 0) {
    SetPage1Origin(w.shadowDx, w.winHeight);
    RestoreBlockFromPage1((w.winX + w.shadowDx) / 8, w.winY + w.winHeight, w.winWidth / 8,
                          w.shadowDy);
  }
}

// The zigzag pattern over columns byte columns and rows 0..height, copied from page 1
// starting at row fromRow.
void Zigzag(int columns, int height, int fromRow) {
  bool leftToRight = true;
  for (int b = 0; b <= height; b += kBandRows) {
    const int rows = b + kBandRows > height ? height - b : kBandRows;
    auto piece = [&](int k) {
      Click();
      CopyPiece(k * 8, fromRow + b, k, b, std::min(kPieceColumns, columns - k), rows);
    };
    if (leftToRight) {
      for (int k = 0; k < columns; k += kPieceColumns) piece(k);
    } else {
      for (int k = columns; k > 0;) {
        k = std::max(k - kPieceColumns, 0);
        piece(k);
      }
    }
    leftToRight = !leftToRight;
  }
  NoSound();
}

// A copy lands on the screen with the next refresh; a hide lasts until that refresh has
// shown what was under the window, so whatever the program draws next never meets a
// frame that still holds a piece of it.
void ShowScreenUnderneath() {
  WaitRetrace();
}

}  // namespace

void ShowWindow() {
  WindowScript& w = windowScript;
  if (w.shown) return;
  w.shown = true;
  SaveUnderWindow();
  CopyPiece(0, 0, 0, 0, w.winWidth / 8, w.winHeight);
  CopyShadowStrips();
}

void HideWindow() {
  WindowScript& w = windowScript;
  if (!w.shown) return;
  CopyPiece(0, kSaveRow, 0, 0, SavedColumns(), SavedLastRow());
  w.shown = false;
  ShowScreenUnderneath();
}

void ZigzagShow() {
  WindowScript& w = windowScript;
  if (w.shown) return;
  w.shown = true;
  SaveUnderWindow();
  Zigzag(w.winWidth / 8, w.winHeight, 0);
  CopyShadowStrips();
}

void ZigzagHide() {
  WindowScript& w = windowScript;
  if (!w.shown) return;
  Zigzag(SavedColumns(), SavedLastRow(), kSaveRow);
  w.shown = false;
  ShowScreenUnderneath();
}

void SpiralShow() {
  WindowScript& w = windowScript;
  if (w.shown) return;
  w.shown = true;
  SaveUnderWindow();
  const Area body{0, w.winWidth / 8, w.winHeight};
  int left = 0, top = 0, right = body.columns, bottom = body.lastRow;
  // Shrink to the centre, then open out again piece by piece.
  while (left < right && top < bottom) {
    if (right > left) top += kBandRows;
    if (bottom > top) --right;
    if (right > left) bottom -= kBandRows;
    if (bottom > top) ++left;
  }
  do {
    if (bottom > top) {
      Click();
      --left;
      CopyWithin(body, left, top, 1, bottom - top);
    }
    if (right > left) {
      Click();
      bottom += kBandRows;
      CopyWithin(body, left, bottom - kBandRows, right - left, kBandRows);
    }
    if (bottom > top) {
      Click();
      ++right;
      CopyWithin(body, right - 1, top, 1, bottom - top);
    }
    if (right > left) {
      Click();
      top -= kBandRows;
      CopyWithin(body, left, top, right - left, kBandRows);
    }
  } while (left > 0 && top > 0);
  NoSound();
  CopyShadowStrips();
}

void SpiralHide() {
  WindowScript& w = windowScript;
  if (!w.shown) return;
  const Area saved{kSaveRow, SavedColumns(), SavedLastRow()};
  int columns = saved.columns, height = saved.lastRow;
  int left = 0, top = 0;
  // The area's rows run 0..height: the bands stop when the top reaches the last row, which
  // the band before covered, but an area of that one row alone (a window 0 rows high
  // without a shadow) still takes the first band.
  while (left < columns && (top < height || (top == 0 && height == 0))) {
    Click();
    CopyWithin(saved, left, top, columns - left, kBandRows);
    top += kBandRows;
    if (top < height) {
      Click();
      CopyWithin(saved, columns - 1, top, 1, height - top);
      --columns;
    }
    if (left < columns) {
      Click();
      CopyWithin(saved, left, height - kBandRows, columns - left, kBandRows);
      height -= kBandRows;
    }
    if (top < height) {
      Click();
      CopyWithin(saved, left, top, 1, height - top);
      ++left;
    }
  }
  w.shown = false;
  NoSound();
  ShowScreenUnderneath();
}

void MoveWindow(int newX, int newY, int steps, std::uint16_t delayMs) {
  WindowScript& w = windowScript;
  const bool wasShown = w.shown;
  steps = std::max(steps, 1);
  const int sx = (newX - w.winX) / steps;
  const int sy = (newY - w.winY) / steps;
  for (int i = 1; i < steps; ++i) {
    HideWindow();
    w.winX = static_cast<std::int16_t>(w.winX + sx);
    w.winY = static_cast<std::int16_t>(w.winY + sy);
    ShowWindow();
    TimedWait(delayMs);
  }
  HideWindow();
  w.winX = static_cast<std::int16_t>(newX);
  w.winY = static_cast<std::int16_t>(newY);
  ShowWindow();
  if (!wasShown) HideWindow();
}
