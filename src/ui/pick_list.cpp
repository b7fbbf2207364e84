/*
 * Draws a panel of text rows and runs the keyboard, mouse or script loop that moves a highlight
 * through them. A caller goes through PickListInit, then sets options and adds items, then
 * PickListDraw, PickListRun and PickListDone; drawing computes the sizes that the run relies on.
 * During a run, PickListRunner holds the position, and clicks are mostly turned into key words so
 * that one key handler serves every input. Rows are painted through PickListDrawRow, which skips a
 * row it has just drawn the same way and keeps that memory in the PickList.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <string>

#include "bios/bios.h"
#include "demo/pointer.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "mouse/mouse.h"
#include "script/script.h"
#include "script/script_pointer.h"
#include "script/widget_context.h"
#include "textkit/crt.h"
#include "textkit/string_helpers.h"
#include "ui/button.h"
#include "ui/key_codes.h"

namespace {

constexpr int kDefaultRows = 10;  // rows shown when visibleRows is left at 0; below it no arrows
constexpr int kArrowRoom = 30;    // width added so that the arrows clear the title and footer
// Stands for input that calls for no action; HandleKey has no case for it.
constexpr int kNoKey = 1;
// A key word holds the scan code in its high byte and the character in its low byte: 0x48 is 72,
// kKeyUp, and 0x50 is 80, kKeyDown. The low byte 0 makes ReadListKey go on to the scan code.
constexpr std::uint16_t kUpKeyWord = 0x4800;
constexpr std::uint16_t kDownKeyWord = 0x5000;
constexpr std::uint16_t kNothingKeyWord = 0x0001;  // read as key 1, which does nothing

bool SameColors(const ColorSet& a, const ColorSet& b) {
  return a.ink == b.ink && a.fill == b.fill && a.pattern == b.pattern && a.shadow == b.shadow;
}

int PanelWidth(const PickList& l) {
  return l.width + l.marginX;
}
int PanelHeight(const PickList& l) {
  return l.height + l.marginY;
}
int RowPitch(const PickList& l) {
  return l.rowGap + l.rowHeight;
}

// An index outside the list gives an empty text and number 0. Rows below the last item are
// therefore drawn blank, and a run on an empty list returns item 0.
PickItem ItemAt(const PickList& l, int i) {
  PickItem item{};
  if (i >= 1 && i <= l.items.Count()) l.items.GetBlock(&item, static_cast<std::int16_t>(i));
  return item;
}

// The widest of the item texts, the title and the footer.
int WidestText(const PickList& l) {
  int width = std::max(TextWidth(l.title), TextWidth(l.footer));
  PtrNode* cursor = nullptr;
  l.items.IterFirst(1, cursor);
  PickItem item{};
  while (StrList::NextBlock(cursor, &item)) width = std::max(width, TextWidth(item.text));
  return width;
}

void DrawShadow(const PickList& l) {
  const int w = PanelWidth(l), h = PanelHeight(l);
  SetColor(l.bodyColors.shadow);
  // Each pass draws an L one pixel further right and down, so the shadow reaches shadowDepth
  // pixels beyond the panel; PickListDraw saves that much more of the screen.
  for (int i = 1; i <= l.shadowDepth; ++i) {
    Line(l.x + i, l.y + h + i, l.x + w + i, l.y + h + i);
    Line(l.x + w + i, l.y + i, l.x + w + i, l.y + h + i);
  }
}

// A small triangle from (x, y) pointing down (dir 1) or up (dir -1), in the current colour.
void DrawArrowHead(int x, int y, int dir) {
  // The three strokes return to (x, y): with dir 1 they go up to the right, 10 pixels left, and
  // back down to the tip.
  MoveTo(x, y);
  LineRel(5, -5 * dir);
  LineRel(-10, 0);
  LineRel(5, 5 * dir);
}

// The scroll arrows on the right edge: down at the bottom, up at the top, each on a bar in
// the body's fill.
void DrawArrows(const PickList& l) {
  // Relies on the body's colour and fill being set, so it has to run before DrawTitleAndFooter
  // changes them.
  const int right = l.x + PanelWidth(l), bottom = l.y + PanelHeight(l);
  Bar(right - 9, bottom, right - 21, l.y + l.height + l.marginY / 2 - 2);
  DrawArrowHead(right - 15, bottom - 2, 1);
  Bar(right - 9, l.y, right - 21, l.y + l.marginY / 2);
  DrawArrowHead(right - 15, l.y + 2, -1);
}

void DrawTitleAndFooter(const PickList& l) {
  const int cx = l.x + l.marginX / 2 + l.width / 2;
  const int bottom = l.y + PanelHeight(l);
  if (!l.title.empty()) {
    const int half = TextWidth(l.title) / 2;
    // The bar clears the frame line behind the text, so that the title stands in a gap of the
    // frame.
    SetFillStyle(l.titleColors.pattern, l.titleColors.fill);
    Bar(cx - half, l.y, cx + half, l.y + TextHeight(l.title));
  }
  if (!l.footer.empty()) {
    const int half = TextWidth(l.footer) / 2;
    SetFillStyle(l.footerColors.pattern, l.footerColors.fill);
    Bar(cx - half, bottom, cx + half, bottom - TextHeight(l.title));
  }
  SetColor(l.titleColors.ink);
  SetTextJustify(CenterText, TopText);
  OutTextXY(cx, l.y + 1, l.title);
  SetColor(l.footerColors.ink);
  SetTextJustify(CenterText, BottomText);
  OutTextXY(cx, bottom + 1, l.footer);
  SetTextJustify(LeftText, TopText);
}

// The next key from the keyboard buffer: its character, or the scan code of an extended key.
int ReadListKey() {
  const std::uint8_t ch = ReadKey();
  return ch != 0 ? ch : ReadKey();
}

// The state of one run. The highlighted item is top_ + row_ - 1: with top_ 4 and row_ 10 it is
// item 13. Key handling changes the two numbers and redraws the other rows if the list scrolls;
// the highlight itself is painted at the start of the next turn of Run.
class PickListRunner {
 public:
  explicit PickListRunner(PickList& list) : l_(list) {}

  void Run(std::uint8_t& key, std::uint16_t& item);

 private:
  void SetUp();
  int ScriptInput(bool& leavesHighlight);
  int RealInput();
  bool IgnoredInRealMode(int key) const;
  bool LeavesHighlightInRealMode(int key) const;
  void HandleKey(int key);
  void Click(int mouseButton, std::int16_t px, std::int16_t py);

  int Count() const { return l_.items.Count(); }
  int CurrentItem() const { return top_ + row_ - 1; }
  void DrawCurrent(const ColorSet& colors) { PickListDrawRow(l_, colors, row_, top_); }
  void DrawRows(int from, int to, int step);

  PickList& l_;
  // Highlighted row on the panel, counted from 1 up to visibleRows.
  int row_ = 1;
  // Item shown in row 1. When it is above 1 the panel is full, top_ + visibleRows - 1 being at
  // most the item count; the moves in HandleKey depend on this.
  int top_ = 1;
};

// Paints rows in their normal colours in either direction. When scrolling by one line, the callers
// start beside the highlighted row and work away from it.
void PickListRunner::DrawRows(int from, int to, int step) {
  for (int r = from; step > 0 ? r <= to : r >= to; r += step)
    PickListDrawRow(l_, l_.rowColors, static_cast<std::uint16_t>(r),
                    static_cast<std::uint16_t>(top_));
}

void PickListRunner::SetUp() {
  HideMouseSprite();
  AttachMouseHandler();
  ShowMouseSprite();
  if (script.scriptMode) {
    RequireScriptText();
    // The tokens are compared in capitals.
    script.scriptText = UpperText(script.scriptText);
  }
  FlushInput();
  EnterWidgetContext();
  // A start item of 0 or beyond the last one falls back to the first.
  if (l_.current == 0) l_.current = 1;
  const int current = l_.current > Count() ? 1 : l_.current;
  if (current <= l_.visibleRows) {
    row_ = current;
    top_ = 1;
  } else {
    // An item below the first page is put in the bottom row: item 13 with 10 rows gives row_ 10
    // and top_ 4.
    row_ = l_.visibleRows;
    top_ = current - l_.visibleRows + 1;
  }
  // The pointer starts in the middle of the highlighted row, where a click means Enter.
  const auto px = static_cast<std::int16_t>(l_.x + (l_.marginX + l_.width) / 2);
  const auto py = static_cast<std::int16_t>(l_.y + l_.marginY / 2 + RowPitch(l_) * (row_ - 1) + 4);
  if (script.scriptMode) {
    ShowScriptPointer(px, py);
  } else {
    SetMousePosition(px, py);
  }
  l_.hOffset = 1;
  DrawRows(1, l_.visibleRows, 1);
}

// A click with a mouse button at (px, py) becomes a key word in the keyboard buffer; a left
// click on another row of an item moves the highlight there at once.
void PickListRunner::Click(int mouseButton, std::int16_t px, std::int16_t py) {
  // Emptied first, so that the key word placed below is the next one read.
  FlushInput();
  Bios& bios = pc().bios();
  const bool inside =
      InRange(px, l_.x, l_.x + PanelWidth(l_)) && InRange(py, l_.y, l_.y + PanelHeight(l_));
  // The right button, or a click outside the panel, cancels like Esc.
  if (!inside || mouseButton == 2) {
    bios.stuffKeyWord(kEscKeyWord);
    return;
  }
  if (mouseButton != 1) return;
  const int ry = py - l_.y;
  const int rowsTop = l_.marginY / 2;
  // The margins above and below the rows, where the arrows are drawn, scroll like the arrow keys.
  if (ry < rowsTop) {
    bios.stuffKeyWord(kUpKeyWord);
  } else if (ry >= rowsTop + l_.height) {
    bios.stuffKeyWord(kDownKeyWord);
  } else if (ry > rowsTop) {
    // With a pitch of 11 pixels, a click 25 pixels below rowsTop gives 25 / 11 + 1 = row 3.
    const int r = (ry - rowsTop) / RowPitch(l_) + 1;
    if (top_ + r - 1 > Count()) return;
    // A click on the highlighted row confirms it, so choosing another item takes one click to move
    // there and one to accept.
    if (r == row_) {
      bios.stuffKeyWord(kEnterKeyWord);
      return;
    }
    // The old row must lose its highlight before row_ changes, since DrawCurrent works on row_.
    DrawCurrent(l_.rowColors);
    row_ = r;
    DrawCurrent(l_.selectColors);
    // The highlight has already moved, but the MB token reads a key after its click and would
    // otherwise wait for one.
    bios.stuffKeyWord(kNothingKeyWord);
  }
}

// One token of the script; leavesHighlight tells whether the current row keeps its colours
// before the key is handled (moves and clicks that produced no arrow key).
int PickListRunner::ScriptInput(bool& leavesHighlight) {
  NextScriptToken(script.scriptToken, script.scriptArg1, script.scriptArg2);
  const std::string_view token = script.scriptToken.view();
  const std::int16_t arg1 = script.scriptArg1, arg2 = script.scriptArg2;
  int key = kNoKey;
  // M moves the pointer by the two arguments, MR moves it to them as a position.
  if (token == "M") {
    GlideScriptPointer(script.scriptPointerX, script.scriptPointerY,
                       static_cast<std::int16_t>(script.scriptPointerX + arg1),
                       static_cast<std::int16_t>(script.scriptPointerY + arg2));
  } else if (token == "MR") {
    GlideScriptPointer(script.scriptPointerX, script.scriptPointerY, arg1, arg2);
  } else if (token == "MB") {
    // The pointer is taken off the screen because the click may redraw rows under it.
    HideWidgetPointer();
    Click(arg1, script.scriptPointerX, script.scriptPointerY);
    ShowWidgetPointer(false);
    key = ReadListKey();
  } else if (token.size() == 2 && token[0] == '_') {
    // The cast keeps characters above 127 from becoming negative numbers.
    key = static_cast<std::uint8_t>(token[1]);
  } else if (token == "KU") {
    key = kKeyUp;
  } else if (token == "KD") {
    key = kKeyDown;
  } else if (token == "P") {
    ScriptPause(arg1);
  } else if (token == "E") {
    key = kKeyEsc;
  }
  ScriptPause(script.scriptPause);
  leavesHighlight = token[0] == 'M' && key != kKeyUp && key != kKeyDown;
  return key;
}

// Keys that cannot move the highlight any further are swallowed while waiting, which saves a
// needless repaint. On an empty list both tests hold, so up and down are ignored alike.
bool PickListRunner::IgnoredInRealMode(int key) const {
  const bool onLast = CurrentItem() >= Count();
  const bool onFirst = CurrentItem() <= 1;
  return ((key == kKeyDown || key == kKeyPgDn) && onLast) ||
         ((key == kKeyUp || key == kKeyPgUp) && onFirst);
}

int PickListRunner::RealInput() {
  for (;;) {
    int key = kNoKey;
    bool input = false;
    ShowMouseSprite();
    if (mouseAvailable) {
      std::uint16_t buttons = 0;
      std::int16_t mx = 0, my = 0;
      ReadMouse(buttons, mx, my);
      if (buttons != 0) {
        HideMouseSprite();
        // The left button wins when both are down. A key word placed by Click is picked up by the
        // KeyPressed test in the same turn.
        Click((buttons & 1) ? 1 : (buttons & 2) ? 2 : 0, mx, my);
        input = true;
      }
    }
    if (KeyPressed()) {
      HideMouseSprite();
      key = ReadListKey();
      input = true;
    }
    if (input && !IgnoredInRealMode(key)) return key;
  }
}

// In these cases the highlight stays in the same row and just the text in it changes, so
// repainting it in normal colours first would make it flicker.
bool PickListRunner::LeavesHighlightInRealMode(int key) const {
  return key == kKeyLeft || key == kKeyRight || (key == kKeyDown && row_ == l_.visibleRows) ||
         (key == kKeyUp && row_ == 1);
}

void PickListRunner::HandleKey(int key) {
  const int rows = l_.visibleRows;
  switch (key) {
    // The row is shown highlighted and then normal, and it is left in its normal colours.
    case kKeyEnter:
      DrawCurrent(l_.selectColors);
      DrawCurrent(l_.rowColors);
      break;
    case kKeyUp:
      if (row_ > 1) {
        --row_;
      } else if (top_ > 1) {
        --top_;
        // Row 1 is left out because Run paints it, with its new item, as the highlighted row.
        DrawRows(2, rows, 1);
      }
      break;
    case kKeyPgUp:
      // The first press goes to the top row of the page, and the next one turns the page.
      if (row_ > 1) {
        row_ = 1;
      } else {
        top_ = std::max(1, top_ - rows);
        DrawRows(1, rows, 1);
      }
      break;
    case kKeyDown:
      if (row_ < Count() && row_ < rows) {
        ++row_;
      } else if (row_ == rows && top_ + rows - 1 < Count()) {
        ++top_;
        DrawRows(rows - 1, 1, -1);
      }
      break;
    case kKeyPgDn:
      if (row_ < rows) {
        // The lower bound keeps row_ at 1 when the list is empty.
        row_ = std::max(1, std::min(Count(), rows));
      } else {
        top_ += rows;
        // Stops at a full last page: with 25 items, 10 rows and item 20 highlighted in the bottom
        // row, top_ goes from 11 to 21 and back to 16, which highlights item 25.
        if (top_ + row_ > Count()) top_ = Count() - row_ + 1;
        DrawRows(rows - 1, 1, -1);
      }
      break;
    case kKeyLeft:
      if (l_.fixedWidth != 0 && l_.hOffset > 1) --l_.hOffset;
      break;
    case kKeyRight:
      if (l_.fixedWidth != 0) {
        const int n = l_.fixedWidth / TextWidth("A");
        const int length = static_cast<int>(ItemAt(l_, CurrentItem()).text.size());
        // The row shows n - 1 characters. With a width of 144 and 8-pixel characters n is 18, so a
        // text of 20 scrolls while hOffset is at most 3 and ends at 4, showing characters 4 to 20.
        if (length > n - 1 && l_.hOffset <= length - n + 1) ++l_.hOffset;
      }
      break;
    default:
      break;
  }
}

void PickListRunner::Run(std::uint8_t& key, std::uint16_t& item) {
  SetUp();
  int k = kNoKey;
  do {
    DrawCurrent(l_.selectColors);
    bool leavesHighlight = false;
    if (script.scriptMode) {
      k = ScriptInput(leavesHighlight);
    } else {
      k = RealInput();
      leavesHighlight = LeavesHighlightInRealMode(k);
    }
    if (!leavesHighlight) DrawCurrent(l_.rowColors);
    const bool vertical = k == kKeyUp || k == kKeyPgUp || k == kKeyDown || k == kKeyPgDn;
    // hOffset applies to whatever row is drawn, so it returns to 1 before the highlight moves; the
    // row being left is repainted from its first character while row_ still points to it.
    if (vertical && l_.hOffset > 1) {
      l_.hOffset = 1;
      DrawCurrent(l_.rowColors);
    }
    HandleKey(k);
    while (KeyPressed()) ReadKey();
  } while (k != kKeyEnter && k != kKeyEsc);
  key = static_cast<std::uint8_t>(k);
  item = ItemAt(l_, CurrentItem()).number;
  FlushInput();
  LeaveWidgetContext();
  DetachMouseHandler();
}

}  // namespace

// Resets the options to their defaults, so a caller's own settings have to follow this call and
// come before PickListDraw.
void PickListInit(PickList& list, std::int16_t x, std::int16_t y, std::string_view title,
                  std::string_view footer) {
  const PickList defaults{};
  list.lineSpacing = defaults.lineSpacing;
  list.selectColors = defaults.selectColors;
  list.rowColors = defaults.rowColors;
  list.bodyColors = defaults.bodyColors;
  list.titleColors = defaults.titleColors;
  list.footerColors = defaults.footerColors;
  list.centered = defaults.centered;
  list.fixedWidth = defaults.fixedWidth;
  list.shadow = defaults.shadow;
  list.shadowDepth = defaults.shadowDepth;
  list.current = defaults.current;
  list.visibleRows = defaults.visibleRows;
  list.arrows = defaults.arrows;
  list.forceWidth = defaults.forceWidth;
  list.items.ListInit();
  RegionInit(list.region);
  list.rowGap = defaults.rowGap;
  list.saveUnder = defaults.saveUnder;
  list.saved = false;
  list.x = x;
  list.y = y;
  list.title = title;
  list.footer = footer;
  list.marginX = defaults.marginX;
  list.marginY = defaults.marginY;
  list.hOffset = defaults.hOffset;
  // Rows count from 1, so 0 matches none and the first row is sure to be drawn.
  list.lastRow = 0;
  list.lastColors = ColorSet{};
  list.lastOffset = 0;
  if (script.scriptMode) EnsurePointerShapes();
}

void PickListAdd(PickList& list, std::string_view text) {
  PickItem item{};
  item.text = text;
  // Numbers start at 1 and follow the order of adding, so a result can index the caller's own
  // list.
  item.number = static_cast<std::uint16_t>(list.items.Count() + 1);
  list.items.AddBlock(&item, sizeof item);
}

void PickListDraw(PickList& list) {
  EnterWidgetContext();
  const bool mouseShown = script.scriptMode ? false : HideMouseSprite();
  int width = WidestText(list);
  // Without forceWidth, fixedWidth is just an upper limit: 144 leaves a list 100 pixels wide as it
  // is.
  if (list.fixedWidth != 0 && (list.fixedWidth < width || list.forceWidth)) width = list.fixedWidth;
  if (list.visibleRows == 0)
    list.visibleRows = static_cast<std::uint16_t>(std::min<int>(list.items.Count(), kDefaultRows));
  if (list.visibleRows < kDefaultRows) list.arrows = false;
  // A width of 144 leaves 114 beside the arrows, so a title of 120 pixels widens the panel to 174.
  // fixedWidth is unchanged and still decides how much of a text is shown.
  if (list.arrows &&
      (width - kArrowRoom < TextWidth(list.title) || width - kArrowRoom < TextWidth(list.footer)))
    width += kArrowRoom;
  list.width = static_cast<std::uint16_t>(width);
  // Has to precede the height, because RowPitch reads rowHeight.
  list.rowHeight = static_cast<std::uint16_t>(TextHeight("W") + list.lineSpacing);
  list.height = static_cast<std::uint16_t>(RowPitch(list) * list.visibleRows);
  list.hOffset = 1;
  // Replaces the position given to PickListInit. On a screen 640 pixels wide, a width of 174 and a
  // margin of 24 give x = (639 - 174 - 24) / 2 - 10 = 210.
  if (list.centered) {
    list.x = static_cast<std::int16_t>((GetMaxX() - list.width - list.marginX) / 2 - 10);
    list.y = static_cast<std::int16_t>((GetMaxY() - list.height - list.marginY) / 2 - 10);
  }
  const int w = PanelWidth(list), h = PanelHeight(list);
  // Saved once per panel; drawing again must not take the panel itself for the background.
  if (list.saveUnder && !list.saved) {
    const int d = list.shadow ? list.shadowDepth : 0;
    list.saved = RegionSave(list.region, list.x, list.y, static_cast<std::int16_t>(list.x + w + d),
                            static_cast<std::int16_t>(list.y + h + d));
  }
  // The panel is blank now: no row counts as drawn.
  list.lastRow = 0;
  if (list.shadow) DrawShadow(list);
  SetColor(list.bodyColors.ink);
  SetFillStyle(list.bodyColors.pattern, list.bodyColors.fill);
  Bar(list.x, list.y, list.x + w, list.y + h);
  Rectangle(list.x + 4, list.y + list.rowHeight / 2, list.x + w - 4,
            list.y + h - list.rowHeight / 2);
  if (list.arrows) DrawArrows(list);
  DrawTitleAndFooter(list);
  if (mouseShown) ShowMouseSprite();
  LeaveWidgetContext();
}

// The runner starts afresh from list.current, and the final position is not written back there.
void PickListRun(PickList& list, std::uint8_t& key, std::uint16_t& item) {
  PickListRunner(list).Run(key, item);
}

void PickListDone(PickList& list) {
  list.items.Done();
  HideWidgetPointer();
  // Restored only if the save succeeded, and the flag is cleared so that the old screen is not put
  // back a second time.
  if (list.saved) {
    RegionRestore(list.region, list.x, list.y);
    list.saved = false;
  }
  RegionDiscard(list.region);
}

void PickListDrawRow(PickList& list, const ColorSet& colors, std::uint16_t row, std::uint16_t top) {
  const bool mouseShown = HideWidgetPointer();
  std::string text = ItemAt(list, top + row - 1).text.str();
  if (list.fixedWidth != 0) {
    // hOffset counts from 1. A text that ends before it gives a blank row.
    const std::size_t from = list.hOffset - 1u;
    const auto count = static_cast<std::size_t>(std::max(0, list.fixedWidth / TextWidth("A") - 1));
    text = from < text.size() ? text.substr(from, count) : std::string();
  }
  // The text is not compared, so after a scroll another row has to be drawn before this one for
  // its new item to appear; the DrawRows calls in HandleKey see to that.
  if (row != list.lastRow || !SameColors(colors, list.lastColors) ||
      list.hOffset != list.lastOffset) {
    list.lastRow = row;
    list.lastColors = colors;
    list.lastOffset = list.hOffset;
    const int rowY = list.y + list.marginY / 2 + RowPitch(list) * (row - 1);
    const int left = list.x + list.marginX / 2;
    SetTextJustify(LeftText, TopText);
    SetFillStyle(colors.pattern, colors.fill);
    // The bar spans the full text width, so the remains of a longer text drawn there before are
    // wiped out.
    Bar(left, rowY + 1, left + list.width, rowY + TextHeight(text) + 2);
    SetColor(colors.ink);
    OutTextXY(left, rowY + 2, text);
  }
  ShowWidgetPointer(mouseShown);
}
