// The text-screen input box with the film composer's line editor installed, as at the
// program's start-up: its place and frame, the prompt and field, the text typed by the key
// feed, the box without a field, a prompt too long for the screen, and the screen put back.

#include <gtest/gtest.h>

#include <string>

#include "film/film_startup.h"
#include "film/key_feed.h"
#include "machine/machine.h"
#include "scenes/scenes_reset.h"
#include "support/screen_when.h"
#include "support/text_screen_probe.h"
#include "textkit/text_output.h"
#include "ui/boxes.h"

namespace {

class TextInputBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    initFilmComposer();
    for (int r = 1; r <= 25; ++r) WriteAt(std::string(80, static_cast<char>('A' + r)), r, 1, 0x3F);
    SetTextAttr(0x2A);
    MoveCursor(9, 20);
  }
  void TearDown() override { ResetProgram(); }

  // Runs the box with the feed; the screen is taken while the feed waits for its last key.
  void Run(std::string_view title, std::string_view prompt, std::uint8_t width,
           std::string_view feed) {
    const int last = static_cast<int>(feed.size());
    ScreenWhen shot(machine, [last] {
      return keyFeed.feedIndex == last && pc().tickCountNow() - keyFeed.feedStamp >= 5;
    });
    startKeyFeed(feed);
    TextInputBox(title, prompt, text, width);
    ASSERT_TRUE(shot.taken);
    box = shot;
  }
  void ExpectFrame(int left, int right) {
    EXPECT_EQ(box.Char(left, 10), 201);
    EXPECT_EQ(box.Char(right, 10), 187);
    EXPECT_EQ(box.Char(left, 12), 200);
    EXPECT_EQ(box.Char(right, 12), 188);
    EXPECT_EQ(box.Char(left, 11), 186);
    EXPECT_EQ(box.Char(right, 11), 186);
    EXPECT_EQ(box.Char(left + 1, 12), 205);
    for (int c = left; c <= right; ++c) {
      EXPECT_EQ(box.Attr(c, 10), 0x7F) << c;
      EXPECT_EQ(box.Attr(c, 12), 0x7F) << c;
    }
    if (left > 1) {
      EXPECT_EQ(box.Char(left - 1, 11), 'A' + 11) << "nothing left of the box";
    }
    if (right < 80) {
      EXPECT_EQ(box.Char(right + 1, 11), 'A' + 11) << "nothing right of it";
    }
  }

  Machine machine;
  PStr<255> text{"old"};
  struct Shot {
    TextCells cells;
    int cursorColumn = 0;
    bool cursorHidden = true;
    std::uint8_t Char(int c, int r) const { return cells[((r - 1) * 80 + c - 1) * 2]; }
    std::uint8_t Attr(int c, int r) const { return cells[((r - 1) * 80 + c - 1) * 2 + 1]; }
    std::string Text(int r, int first, int last) const {
      std::string s;
      for (int c = first; c <= last; ++c) s += static_cast<char>(Char(c, r));
      return s;
    }
    Shot& operator=(const ScreenWhen& w) {
      cells = w.cells;
      cursorColumn = w.cursorColumn;
      cursorHidden = w.cursorHidden;
      return *this;
    }
  } box;
};

TEST_F(TextInputBoxTest, TheBoxAroundPromptAndField) {
  const TextCells before = CurrentCells();
  // A title of 4, a prompt of 3 and width 10: the prompt grows to "abc>", left 33, right 50.
  Run("ttle", "abc", 10, "xy\r");
  ExpectFrame(33, 50);
  EXPECT_EQ(box.Text(10, 34, 49),
            "\xCD\xCD\xCD\xCD\xCD\xCD"
            "ttle"
            "\xCD\xCD\xCD\xCD\xCD\xCD");
  EXPECT_EQ(box.Text(11, 34, 37), "abc>");
  for (int c = 34; c <= 37; ++c) EXPECT_EQ(box.Attr(c, 11), 0x70) << c;
  // The field: width + 1 columns after the prompt, the text typed so far.
  EXPECT_EQ(box.Text(11, 38, 48), "xy         ");
  for (int c = 38; c <= 48; ++c) EXPECT_EQ(box.Attr(c, 11), 0x38) << c;
  EXPECT_EQ(box.Attr(49, 11) >> 4, 7) << "the rest of the line on light grey";
  EXPECT_FALSE(box.cursorHidden);
  EXPECT_EQ(box.cursorColumn, 40);

  EXPECT_EQ(text.str(), "xy");
  EXPECT_EQ(CurrentCells(), before) << "the screen is put back";
  EXPECT_EQ(textKit.windowLeft, 1);
  EXPECT_EQ(textKit.windowBottom, 25);
  EXPECT_EQ(CurrentTextAttr(), 0x2A);
  EXPECT_EQ(ScreenCursorColumn(), 9);
  EXPECT_EQ(ScreenCursorRow(), 20);
  EXPECT_TRUE(machine.ega().text().cursorHidden);
}

TEST_F(TextInputBoxTest, ALongTitleSetsTheWidth) {
  Run("a title of twenty ch", "p", 2, "\r");
  ExpectFrame(30, 52);
  EXPECT_EQ(box.Text(10, 31, 51), "a title of twenty ch\xCD");
  EXPECT_EQ(box.Text(11, 31, 32), "p>");
  EXPECT_EQ(text.str(), "old") << "Enter at once keeps the text";
}

TEST_F(TextInputBoxTest, EscKeepsWhatWasTyped) {
  Run("title", "name:", 10, "ab\x1b");
  EXPECT_EQ(text.str(), "ab");
}

TEST_F(TextInputBoxTest, APromptTooLongForTheScreenIsCut) {
  const std::string prompt(80, 'p');
  Run("t", prompt, 10, "\r");
  // The prompt cut to 63 characters and ">": 64 + 10 = 74 columns, the box 3..80.
  ExpectFrame(3, 80);
  EXPECT_EQ(box.Text(11, 4, 67), std::string(63, 'p') + ">");
  EXPECT_EQ(box.Attr(68, 11), 0x38) << "the field follows";
  EXPECT_EQ(box.Char(1, 11), 'A' + 11);
}

TEST_F(TextInputBoxTest, WithoutAFieldThePromptWaitsForTheUser) {
  static TextCells during;
  static int waits = 0;
  waits = 0;
  textInputHooks.waitForUser = [] {
    ++waits;
    during = CurrentCells();
  };
  const TextCells before = CurrentCells();
  TextInputBox("ttl", "Done.", text, 0);
  EXPECT_EQ(waits, 1);
  // Prompt 5, width 0: left 38, right 46; " Done." from the line's start.
  auto charAt = [](int c, int r) { return during[((r - 1) * 80 + c - 1) * 2]; };
  auto attrAt = [](int c, int r) { return during[((r - 1) * 80 + c - 1) * 2 + 1]; };
  EXPECT_EQ(charAt(38, 10), 201);
  EXPECT_EQ(charAt(46, 12), 188);
  std::string line;
  for (int c = 39; c <= 44; ++c) line += static_cast<char>(charAt(c, 11));
  EXPECT_EQ(line, " Done.");
  EXPECT_EQ(attrAt(39, 11), 0x70);
  EXPECT_EQ(text.str(), "old");
  EXPECT_EQ(CurrentCells(), before);
}

}  // namespace
