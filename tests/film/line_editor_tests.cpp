// The line editor driven by the key feed: every key of its table, insert and overwrite,
// the fresh text that the first typed character replaces, the field's pages, and the
// field and cursor as the screen shows them.

#include <gtest/gtest.h>

#include <string>

#include "film/key_feed.h"
#include "film/line_editor.h"
#include "machine/machine.h"
#include "scenes/scenes_reset.h"
#include "support/text_screen_probe.h"
#include "textkit/text_output.h"

namespace {

// The prompt fills columns 5 to 9, so the six-column field covers 10 to 15. kFieldStart adds the
// length of "Name:" by hand and must change with the prompt.
constexpr int kRow = 3;
constexpr int kColumn = 5;
constexpr int kFieldStart = kColumn + 5;  // after "Name:"
constexpr int kWidth = 6;

// Each test loads a complete key feed first and then calls editLine, which takes its keys from
// that feed and edits the text in place. The result is read from the return value, the text and
// the screen.
class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    // The attribute is set before the clear so that the blank cells carry 0x1F; a later check
    // relies on this to show that nothing is painted beyond the field.
    SetTextAttr(0x1F);
    ClearWindow();
  }
  // Returns true when Enter ends the edit and false for Esc. The text keeps its changes either
  // way.
  bool Edit(std::string_view feed, PStr<255>& text, std::uint8_t maxLength = 10) {
    startKeyFeed(feed);
    return editLine("Name:", kRow, kColumn, kWidth, maxLength, 0x70, 0x38, text);
  }
  // Returns all six cells, so expected strings are padded with blanks to that width.
  std::string Field() const { return RowText(kRow, kFieldStart, kFieldStart + kWidth - 1); }

  Machine machine;
};

// Extended keys begin with a zero byte, at which a view built from a plain literal would end. The
// length is therefore given: "\0Gx\r" is 4 bytes, a two-byte Home, x and Enter.
std::string_view Feed(const char* bytes, std::size_t n) {
  return {bytes, n};
}

TEST_F(LineEditorTest, KeysOfTheTable) {
  struct Case {
    const char* what;
    std::string_view feed;
    const char* start;
    const char* result;
    bool entered;
  };
  // Cases starting from "abc" also show whether the text is still fresh: a typed x gives "x" if it
  // is, while after an extended key, even an ignored one, it gives "abcx". With the limit of 10,
  // overwriting puts 9, then A, then B in the tenth place, leaving "012345678B".
  const Case cases[] = {
      {"typed into an empty text", "Film1\r", "", "Film1", true},
      {"the first character replaces a fresh text", "x\r", "abc", "x", true},
      {"Esc ends without the answer", "x\x1b", "abc", "x", false},
      {"Home, then insert at the start", Feed("\0Gx\r", 4), "abc", "xabc", true},
      {"Left, then insert before the last", Feed("\0Kx\r", 4), "abc", "abxc", true},
      {"Ins: overwrite at the end appends", Feed("\0Rx\r", 4), "abc", "abcx", true},
      {"Ins and Home: overwrite the first", Feed("\0R\0Gxy\r", 7), "abc", "xyc", true},
      {"Ins twice: insert again", Feed("\0R\0R\0Gx\r", 8), "abc", "xabc", true},
      {"Backspace deletes before the cursor", "\b\b\r", "abc", "a", true},
      {"Backspace at the start does nothing", Feed("\0G\b\r", 4), "abc", "abc", true},
      {"Backspace on an empty text", "\b\r", "", "", true},
      {"Del deletes at the cursor", Feed("\0G\0S\0S\r", 7), "abc", "c", true},
      {"Del at the end does nothing", Feed("\0S\r", 3), "abc", "abc", true},
      {"Del turns the fresh text off", Feed("\0Sx\r", 4), "abc", "abcx", true},
      {"Right at the end does nothing", Feed("\0Mx\r", 4), "abc", "abcx", true},
      {"Left, Right, insert at the end", Feed("\0K\0Mx\r", 6), "abc", "abcx", true},
      {"End after Home", Feed("\0G\0Ox\r", 6), "abc", "abcx", true},
      {"insert stops at the maximum length", "0123456789AB\r", "", "0123456789", true},
      {"overwrite keeps replacing the last place", Feed("\0R0123456789AB\r", 15), "", "012345678B",
       true},
      {"other extended keys are ignored", Feed("\0H\0Px\r", 6), "abc", "abcx", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, since the edit before has changed its own copy.
    PStr<255> text(c.start);
    EXPECT_EQ(Edit(c.feed, text), c.entered);
    EXPECT_EQ(text.str(), c.result);
  }
}

TEST_F(LineEditorTest, ThePromptTheFieldAndTheCursor) {
  PStr<255> text("abcdefgh");  // longer than the field: the page holding its end
  // Enter alone changes nothing, so the screen keeps the opening view. Eight characters in pages
  // of six put the second page at offset 6, which shows "gh" with the cursor two columns in.
  startKeyFeed("\r");
  editLine("Name:", kRow, kColumn, kWidth, 10, 0x70, 0x38, text);
  EXPECT_EQ(RowText(kRow, kColumn, kColumn + 4), "Name:");
  EXPECT_EQ(FirstAttrOtherThan(0x70, kRow, kColumn, kColumn + 4), 0);
  EXPECT_EQ(Field(), "gh    ");
  EXPECT_EQ(FirstAttrOtherThan(0x38, kRow, kFieldStart, kFieldStart + kWidth - 1), 0);
  EXPECT_EQ(AttrAt(kFieldStart + kWidth, kRow), 0x1F) << "nothing beyond the field";
  EXPECT_EQ(ScreenCursorColumn(), kFieldStart + 2);
  EXPECT_EQ(ScreenCursorRow(), kRow);
}

TEST_F(LineEditorTest, ATextAsLongAsTheFieldStartsOnTheSecondPage) {
  PStr<255> text("abcdef");
  startKeyFeed("\r");
  editLine("Name:", kRow, kColumn, kWidth, 10, 0x70, 0x38, text);
  EXPECT_EQ(Field(), "      ");
  EXPECT_EQ(ScreenCursorColumn(), kFieldStart);
  // Left moves onto the first page's last character; End shows two before the end.
  for (const auto& [feed, field, column] : {std::tuple{Feed("\0K\r", 3), "f     ", kFieldStart},
                                            std::tuple{Feed("\0O\r", 3), "ef    ", kFieldStart + 2},
                                            std::tuple{Feed("\0G\r", 3), "abcdef", kFieldStart}}) {
    // The cursor opens at offset 6. Left puts it at 5 and the view starts there, showing "f"; End
    // starts the view at 4, showing "ef" with the cursor after it.
    PStr<255> t("abcdef");
    startKeyFeed(feed);
    editLine("Name:", kRow, kColumn, kWidth, 10, 0x70, 0x38, t);
    EXPECT_EQ(Field(), field);
    EXPECT_EQ(ScreenCursorColumn(), column);
  }
}

TEST_F(LineEditorTest, TypingPastTheFieldMovesItOnByOneCharacter) {
  PStr<255> text;
  startKeyFeed("abcdefgh\r");
  editLine("Name:", kRow, kColumn, kWidth, 20, 0x70, 0x38, text);
  EXPECT_EQ(text.str(), "abcdefgh");
  // With eight characters typed, the view starts at offset 3, so the cursor at offset 8 stands in
  // the sixth and last column, on a blank.
  EXPECT_EQ(Field(), "defgh ");
  EXPECT_EQ(ScreenCursorColumn(), kFieldStart + kWidth - 1);
}

TEST_F(LineEditorTest, EndInANarrowFieldKeepsTheCursorInside) {
  // Three columns and "abcd": the end is at offset 1 of the second page; showing two more
  // characters would put the cursor past the field's last column.
  PStr<255> text("abcd");
  // Home leaves for the first page, so End has to bring the second one back.
  startKeyFeed(Feed("\0G\0O\r", 5));
  editLine("Name:", kRow, kColumn, 3, 10, 0x70, 0x38, text);
  EXPECT_EQ(RowText(kRow, kFieldStart, kFieldStart + 2), "d  ");
  EXPECT_EQ(ScreenCursorColumn(), kFieldStart + 1);
}

TEST_F(LineEditorTest, DelShowsTheTextWithoutTheDeletedCharacter) {
  PStr<255> text("abc");
  startKeyFeed(Feed("\0G\0S\r", 5));
  editLine("Name:", kRow, kColumn, kWidth, 10, 0x70, 0x38, text);
  EXPECT_EQ(text.str(), "bc");
  // The cell that held the old last character must be blanked as the rest moves left.
  EXPECT_EQ(Field(), "bc    ");
}

TEST_F(LineEditorTest, AFeedThatRunsOutEndsTheEditAsEsc) {
  PStr<255> text("abc");
  // There is no Enter in this feed: x replaces the fresh "abc", y follows, and the exhausted feed
  // then reads as Esc.
  EXPECT_FALSE(Edit("xy", text));
  EXPECT_EQ(text.str(), "xy");
  EXPECT_FALSE(Edit("", text));
}

}  // namespace
