// Pick lists: size, placement, frame, shadow and arrows; the run under a script and from
// the keyboard, scrolling, clicks turned into keys, the horizontal offset of fixed-width
// rows, the skipped identical redraw and the screen put back.

#include <deque>
#include <string>

#include "script/script_pointer.h"
#include "script/widget_test_fixture.h"
#include "ui/pick_list.h"
#include "widget_run_support.h"

namespace {

constexpr std::uint16_t kUp = 0x4800, kDown = 0x5000, kPgUp = 0x4900, kPgDn = 0x5100;
constexpr std::uint16_t kLeft = 0x4B00, kRight = 0x4D00, kEnter = 0x1C0D, kEsc = 0x011B;
constexpr int kBackground = 6;

// Item i of a test list is i full blocks, so the ink pixels of a row tell its item.
std::string Blocks(int n) {
  return std::string(static_cast<std::size_t>(n), '\xDB');
}

class PickListTest : public WidgetTest {
 protected:
  void TearDown() override { PickListDone(list); }

  void Build(int items, std::string_view title = "", std::string_view footer = "") {
    PickListInit(list, 300, 100, title, footer);
    for (int i = 1; i <= items; ++i) PickListAdd(list, Blocks(i));
  }
  void Draw() {
    PaintScreen(kBackground);
    PickListDraw(list);
  }
  std::uint8_t RunScript(std::string_view text, std::uint16_t& item) {
    script.scriptMode = true;
    script.scriptText = text;
    std::uint8_t key = 0;
    PickListRun(list, key, item);
    HideScriptPointer(script.scriptPointerX, script.scriptPointerY);
    return key;
  }
  std::uint8_t RunKeys(std::deque<std::uint16_t> keys, std::uint16_t& item) {
    KeyFeeder feeder(machine, std::move(keys));
    std::uint8_t key = 0;
    PickListRun(list, key, item);
    EXPECT_EQ(feeder.left(), 0u) << "keys left unread";
    return key;
  }

  int Left() const { return list.x + list.marginX / 2; }
  int RowY(int row) const {
    return list.y + list.marginY / 2 + (list.rowGap + list.rowHeight) * (row - 1);
  }
  // The item a row shows: its ink pixels over 64 (one full block each).
  int RowItem(int row) const {
    int ink = 0;
    for (int y = RowY(row) + 2; y < RowY(row) + 10; ++y)
      for (int x = Left(); x < Left() + list.width; ++x) {
        const int c = GetPixel(x, y);
        ink += c == list.rowColors.ink || c == list.selectColors.ink;
      }
    return ink / 64;
  }
  // The fill of a row's bar just right of the longest text.
  int RowFill(int row) const { return GetPixel(Left() + list.width, RowY(row) + 1); }
  int HighlightedRow() const {
    for (int r = 1; r <= list.visibleRows; ++r)
      if (RowFill(r) == list.selectColors.fill) return r;
    return 0;
  }

  PickList list;
};

TEST_F(PickListTest, SizeAndPlaceFollowTheTextsTheRowsAndTheArrows) {
  struct Case {
    const char* what;
    int items;
    std::string title;
    std::uint16_t fixedWidth;
    bool forceWidth;
    int rows, width, x, y;
    bool arrows;
  };
  const Case cases[] = {
      {"3 items: 3 rows, no arrows", 3, " Mode ", 0, false, 3, 48, 273, 138, false},
      {"25 items: 10 rows and arrows", 25, "", 0, false, 10, 200, 197, 99, true},
      {"arrows make room beside a wide title", 25, std::string(26, 'T'), 0, false, 10, 238, 178, 99,
       true},
      {"fixedWidth narrower than the texts", 25, "", 80, false, 10, 80, 257, 99, true},
      {"fixedWidth wider only when forced", 25, "", 300, false, 10, 200, 197, 99, true},
      {"forced fixedWidth", 25, "", 300, true, 10, 300, 147, 99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.items, c.title);
    list.fixedWidth = c.fixedWidth;
    list.forceWidth = c.forceWidth;
    Draw();
    EXPECT_EQ(list.visibleRows, c.rows);
    EXPECT_EQ(list.arrows, c.arrows);
    EXPECT_EQ(list.width, c.width);
    EXPECT_EQ(list.rowHeight, 10);
    EXPECT_EQ(list.height, 11 * c.rows);
    EXPECT_EQ(list.x, c.x);
    EXPECT_EQ(list.y, c.y);
    EXPECT_TRUE(list.saved);
    PickListDone(list);
  }
}

TEST_F(PickListTest, PanelFrameShadowAndArrowsInTheirColours) {
  Build(25, " Mode ");
  Draw();
  const int x = list.x, y = list.y, right = x + list.width + 24, bottom = y + list.height + 20;
  struct Case {
    const char* what;
    int x, y, color;
  };
  const Case cases[] = {
      {"body", x + 2, y + 40, 3},
      {"frame line at inset 4", x + 4, y + 40, 14},
      {"frame top at half a row", x + 30, y + 5, 14},
      {"up arrow bar breaks the frame top", right - 15, y + 5, 3},
      {"up arrow tip", right - 15, y + 2, 14},
      {"down arrow tip", right - 15, bottom - 2, 14},
      {"down arrow bar breaks the frame bottom", right - 15, bottom - 5, 3},
      {"right shadow", right + 7, y + 30, 0},
      {"bottom shadow", x + 30, bottom + 7, 0},
      {"beyond the shadow", right + 8, y + 30, kBackground},
      {"above the panel", x + 30, y - 1, kBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetPixel(c.x, c.y), c.color);
  }
  // The title " Mode " centred over the text area on the top edge, in black.
  const int cx = x + 12 + 100;
  int titleInk = 0, outside = 0;
  for (int ty = y + 1; ty <= y + 8; ++ty) {
    for (int tx = cx - 24; tx < cx + 24; ++tx) titleInk += GetPixel(tx, ty) == 0;
    outside += GetPixel(cx - 25, ty) == 0 || GetPixel(cx + 24, ty) == 0;
  }
  EXPECT_GT(titleInk, 20);
  EXPECT_EQ(outside, 0);
  PickListDone(list);
  Build(3);
  Draw();
  EXPECT_EQ(GetPixel(list.x + list.width + 24 - 15, list.y + 5), 14)
      << "no arrow bar on a short list";
}

TEST_F(PickListTest, ScriptedClickMovesTheHighlightToTheRowUnderThePointer) {
  Build(25);
  Draw();
  const std::uint64_t start = machine.nowUs();
  std::uint16_t item = 0;
  // The pointer starts on row 1 (4 pixels into it); 22 pixels down is row 3.
  EXPECT_EQ(RunScript("m0,22 p4000 mb1", item), 27);
  EXPECT_EQ(item, 3);
  EXPECT_GE(machine.nowUs() - start, 3900000u) << "the script waited 4000 ms";
  EXPECT_EQ(script.scriptText.view(), "");
  EXPECT_EQ(HighlightedRow(), 0) << "Esc leaves the current row in the row colours";
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(RowItem(r), r);
}

TEST_F(PickListTest, ScriptTokensDriveTheList) {
  struct Case {
    const char* script;
    std::uint8_t current;
    std::uint8_t key;
    std::uint16_t item;
    const char* rest;
    int highlighted;  // the row still in the highlight colours after the run
  };
  // A key that a click produced leaves the highlight where it is, unless it is Up or Down;
  // every other token puts the current row back in the row colours first.
  const Case cases[] = {
      {"p3000 _\r", 1, 13, 1, "", 0},
      {"p3000 _\r", 4, 13, 4, "", 0},
      {"kd kd _\r", 1, 13, 3, "", 0},
      {"ku", 1, 27, 1, "", 0},                     // Up on the first item has no effect
      {"kd", 25, 27, 25, "", 0},                   // nor Down on the last
      {"mb1", 5, 13, 5, "", 0},                    // a click on the current row is Enter
      {"m0,-50 mb1", 5, 27, 4, "", 0},             // above the rows: Up
      {"m0,70 mb1", 5, 27, 6, "", 0},              // below the rows: Down
      {"mb2 kd", 1, 27, 1, "KD", 1},               // the right button is Esc; one token a pass
      {"m300,0 mb1", 1, 27, 1, "", 1},             // outside the panel: Esc
      {"m0,11 ms m0,33 mr mb1", 1, 27, 2, "", 0},  // back to row 2 and a click there
      {"_Q", 1, 27, 10, "", 0},                    // Q is 81, PgDn: to the last row
      {"_\r", 15, 13, 15, "", 0},                  // past the rows: the list starts scrolled
      {"_\r", 30, 13, 1, "", 0},                   // beyond the items counts as 1
      {"_\r", 0, 13, 1, "", 0},
      {" x1", 1, 0, 0, nullptr, 0},  // a bad script ends the program
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Build(25);
    list.current = c.current;
    Draw();
    std::uint16_t item = 0;
    std::uint8_t key = 0;
    const int halt = HaltCode([&] { key = RunScript(c.script, item); });
    if (c.rest == nullptr) {
      EXPECT_EQ(halt, 0);
      EXPECT_EQ(out, "\a\a\a");
      ResetWidgetContext();
      InitGraphStateStack();
    } else {
      EXPECT_EQ(halt, -1);
      EXPECT_EQ(key, c.key);
      EXPECT_EQ(item, c.item);
      EXPECT_EQ(script.scriptText.view(), c.rest);
      EXPECT_EQ(HighlightedRow(), c.highlighted);
    }
    PickListDone(list);
  }
}

TEST_F(PickListTest, KeysMoveAndScrollTheHighlight) {
  struct Case {
    const char* what;
    std::uint8_t current;
    std::deque<std::uint16_t> keys;
    std::uint16_t item;
    int top;
  };
  const Case cases[] = {
      {"Down on row 10 scrolls by one", 10, {kDown, kEsc}, 11, 2},
      {"PgDn at row 10 with top 11 shows item 25 on row 10", 20, {kPgDn, kEsc}, 25, 16},
      {"Up on the first item is ignored", 1, {kUp, kUp, kEsc}, 1, 1},
      {"Down and PgDn on the last item are ignored", 25, {kDown, kPgDn, kEsc}, 25, 16},
      {"down and back up", 1, {kDown, kDown, kDown, kUp, kEsc}, 3, 1},
      {"PgUp goes to row 1", 11, {kPgUp, kEsc}, 2, 2},
      {"PgUp on row 1 scrolls a page", 11, {kPgUp, kPgUp, kEsc}, 1, 1},
      {"PgDn to row 10, then a page on", 1, {kPgDn, kPgDn, kEsc}, 20, 11},
      {"Up on row 1 scrolls by one",
       12,
       {kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kEsc},
       2,
       2},
      {"Enter accepts", 7, {kDown, kEnter}, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(25);
    list.current = c.current;
    Draw();
    std::uint16_t item = 0;
    const std::uint8_t key = RunKeys(c.keys, item);
    EXPECT_EQ(key, c.keys.back() == kEnter ? 13 : 27);
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(RowItem(1), c.top);
    EXPECT_EQ(RowItem(10), c.top + 9);
    EXPECT_EQ(HighlightedRow(), 0);
    PickListDone(list);
  }
}

TEST_F(PickListTest, ClickBelowTheLastItemWaitsForARealKey) {
  Build(3);
  list.visibleRows = 10;
  Draw();
  KeyFeeder feeder(machine, {kEnter}, machine.nowUs() + 30000000);
  std::uint16_t item = 0;
  // Row 6 shows no item: the click places no key, so the list waits for one.
  EXPECT_EQ(RunScript("m0,55 mb1 kd", item), 13);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(feeder.left(), 0u);
  EXPECT_EQ(script.scriptText.view(), "KD");
}

TEST_F(PickListTest, EmptyScriptIsABadScript) {
  Build(3);
  Draw();
  std::uint16_t item = 0;
  EXPECT_EQ(HaltCode([&] { RunScript("", item); }), 0);
  EXPECT_EQ(out, "\a\a\a");
}

TEST_F(PickListTest, FixedWidthRowsScrollSideways) {
  const std::string longText = "ABCDEFGHIJKLMNOP";  // 16 characters; 80 pixels show 9
  struct Case {
    const char* what;
    std::uint16_t fixedWidth;
    std::deque<std::uint16_t> keys;
    int offset;
    std::uint16_t item;
    int row1From;  // first character row 1 shows
  };
  const Case cases[] = {
      {"Right until the last character shows",
       80,
       {kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kEsc},
       8,
       1,
       8},
      {"Left goes back one", 80, {kRight, kRight, kRight, kLeft, kEsc}, 3, 1, 3},
      {"another row starts from the first character",
       80,
       {kRight, kRight, kRight, kDown, kEsc},
       1,
       2,
       1},
      {"no sideways scroll without fixedWidth", 0, {kRight, kRight, kEsc}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickListInit(list, 300, 100, "", "");
    PickListAdd(list, longText);
    PickListAdd(list, "SHORT");
    list.fixedWidth = c.fixedWidth;
    Draw();
    std::uint16_t item = 0;
    RunKeys(c.keys, item);
    EXPECT_EQ(list.hOffset, c.offset);
    EXPECT_EQ(item, c.item);
    // Row 1 drawn again, as it must look, on page 1 at the same place.
    const std::string shown = c.fixedWidth != 0 ? longText.substr(c.row1From - 1, 9) : longText;
    SetActivePage(1);
    SetFillStyle(list.rowColors.pattern, list.rowColors.fill);
    Bar(Left(), RowY(1) + 1, Left() + list.width, RowY(1) + 10);
    SetColor(list.rowColors.ink);
    OutTextXY(Left(), RowY(1) + 2, shown);
    for (int y = RowY(1) + 1; y <= RowY(1) + 10; ++y)
      for (int x = Left(); x <= Left() + list.width; ++x) {
        SetActivePage(1);
        const int want = GetPixel(x, y);
        SetActivePage(0);
        ASSERT_EQ(GetPixel(x, y), want) << "row 1 at " << x << "," << y;
      }
    PickListDone(list);
  }
}

TEST_F(PickListTest, ARowDrawnLastIsNotDrawnAgain) {
  Build(5);
  Draw();
  auto paintRow2 = [&] {
    SetFillStyle(SolidFill, kBackground);
    Bar(Left(), RowY(2), Left() + list.width, RowY(2) + 10);
  };
  PickListDrawRow(list, list.rowColors, 2, 1);
  paintRow2();
  PickListDrawRow(list, list.rowColors, 2, 1);
  EXPECT_EQ(RowFill(2), kBackground) << "same row, colours and offset: skipped";
  PickListDrawRow(list, list.rowColors, 2, 3);
  EXPECT_EQ(RowFill(2), kBackground) << "the top alone does not count";
  PickListDrawRow(list, list.selectColors, 2, 1);
  EXPECT_EQ(RowFill(2), list.selectColors.fill);
  PickListDrawRow(list, list.rowColors, 2, 1);
  EXPECT_EQ(RowFill(2), list.rowColors.fill);
  paintRow2();
  list.hOffset = 2;
  PickListDrawRow(list, list.rowColors, 2, 1);
  EXPECT_EQ(RowFill(2), list.rowColors.fill) << "another offset is drawn";
}

TEST_F(PickListTest, DonePutsTheScreenBackAndEmptiesTheItems) {
  PatternScreen();
  const PlaneBytes before = Page0();
  Build(25, " Mode ", "footer");
  PickListDraw(list);
  std::uint16_t item = 0;
  GrabOnC();
  RunScript("kd kd c _\r", item);
  EXPECT_EQ(item, 3);
  ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
  WriteShot(ScreenGrabs::get().frames.front(), "pick_list");
  EXPECT_NE(Page0(), before) << "the panel stays until Done";
  PickListDone(list);
  EXPECT_EQ(Page0(), before);
  EXPECT_EQ(list.items.Count(), 0);
  EXPECT_FALSE(list.saved);
}

}  // namespace
