/*
 * Builds the current window's picture on page 1 from the style fields and text lines in
 * windowScript. Measuring depends on the text style, so both entry points set it first, then store
 * the computed size back in windowScript, where the drawing steps and the show effects read it.
 * DrawWindowImage measures for itself, so it needs no earlier MeasureWindow call, and it makes
 * page 0 active again before returning.
 */
#include "winscript/window_image.h"

#include <algorithm>
#include <cmath>

#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/active_page.h"
#include "regions/graph_state_stack.h"
#include "winscript/window_script.h"

namespace {

int RoundHalfAway(double v) {
  return static_cast<int>(std::round(v));
}

void SetWindowTextStyle() {
  const WindowScript& w = windowScript;
  SetTextStyle(SmallFont, HorizDir, UserCharSize);
  // The scale is passed as a ratio over 100: 1.2 becomes 120/100, and digits beyond hundredths are
  // lost.
  SetUserCharSize(RoundHalfAway(w.xSize * 100), 100, RoundHalfAway(w.ySize * 100), 100);
  SetTextJustify(w.centered ? CenterText : LeftText, TopText);
}

// Text lines in order, as CP866 strings.
template <typename Visit>
void ForEachLine(Visit visit) {
  PtrNode* cursor = nullptr;
  windowScript.textLines.IterFirst(1, cursor);
  PStr<255> line;
  while (StrList::NextString(cursor, line)) visit(line.view());
}

// Measures with the window's text style already set.
void MeasureText() {
  WindowScript& w = windowScript;
  int widest = 0;
  int total = 0;
  ForEachLine([&](std::string_view line) {
    widest = std::max(widest, TextWidth(line));
    total += TextHeight(line) + w.lineGap;
  });
  w.textWidthMax = static_cast<std::int16_t>(widest - RoundHalfAway(2 * w.xSize));
  w.textHeightTotal = static_cast<std::int16_t>(total);
  // The width becomes a multiple of 8 because the page copies move whole bytes of eight pixels.
  // With margins of 10, text 103 wide gives 123, stored as 120; text 104 wide gives 124, stored as
  // 128.
  w.winWidth = static_cast<std::int16_t>(
      RoundHalfAway((w.marginLeft + w.textWidthMax + w.marginRight) / 8.0) * 8);
  w.winHeight = static_cast<std::int16_t>(w.marginTop + w.textHeightTotal + w.marginBottom);
}

void DrawFrame() {
  const WindowScript& w = windowScript;
  const int wd = w.winWidth, ht = w.winHeight;
  if (w.frameStyle < 1 || w.frameStyle > 3) return;
  SetColor(w.frameColor);
  Rectangle(2, 2, wd - 3, ht - 2);
  if (w.frameStyle == 3) Rectangle(3, 3, wd - 4, ht - 3);
  if (w.frameStyle >= 2) Rectangle(4, 4, wd - 5, ht - 4);
}

void DrawText() {
  const WindowScript& w = windowScript;
  // With CenterText, x is the middle of the line: width 120 and margins of 10 give t = 50 and x =
  // 60.
  const int t = w.centered ? (w.winWidth - w.marginLeft - w.marginRight) / 2 : 0;
  const int x = w.marginLeft + t;
  int y = w.marginTop;
  ForEachLine([&](std::string_view line) {
    if (w.textShadow) {
      SetColor(w.textShadowColor);
      OutTextXY(x + 2, y + 1, line);
    }
    // Drawn twice a pixel apart, the strokes are two pixels wide.
    SetColor(w.textColor);
    OutTextXY(x, y, line);
    OutTextXY(x + 1, y, line);
    y += TextHeight(line) + w.lineGap;
  });
}

}  // namespace

void SetDrawingPage(int page) {
  SetActivePage(page);
  activePage.activePageFlag = page == 1;
}

void MeasureWindow() {
  PushGraphState();
  SetWindowTextStyle();
  MeasureText();
  PopGraphState();
}

void DrawWindowImage() {
  const WindowScript& w = windowScript;
  PushGraphState();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOff);
  SetWriteMode(CopyPut);
  SetVisualPage(0);
  SetDrawingPage(1);
  SetWindowTextStyle();
  MeasureText();
  pc().disableInterrupts();
  SetFillStyle(SolidFill, w.shadowColor);
  // The shadow must come first, so that the body drawn next covers all but its right and bottom
  // strips.
  Bar(w.shadowDx, w.shadowDy, w.shadowDx + w.winWidth, w.shadowDy + w.winHeight);
  SetFillStyle(SolidFill, w.backColor);
  Bar(0, 0, w.winWidth, w.winHeight);
  DrawFrame();
  DrawText();
  pc().enableInterrupts();
  SetDrawingPage(0);
  PopGraphState();
}
