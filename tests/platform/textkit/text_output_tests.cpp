// The text-screen kit's output: the window, the cursor, writes that wrap and scroll,
// clearing, fast writes, scrolling the window's inside, the cursor shape, and the blink
// and palette registers as the composed picture shows them.

#include <gtest/gtest.h>

#include "ega/ega.h"
#include "machine/machine.h"
#include "support/text_screen_probe.h"
#include "textkit/text_output.h"

namespace {

// Drives the text kit's output calls and reads the result from the EGA's text memory, the kit's
// cursor and window state, or the composed picture. The kit keeps its state in a global, so it is
// reset before each test, after the fixture's machine has been built. Many tests first fill the
// screen with a pattern that depends on the place, so that a cell moved or overwritten by mistake
// shows up. Screen and window places count from 1, text memory from 0.
class TextOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTextKit();
    machine.ega().text().clear(0x07);
  }
  // Fills every cell with a character and attribute of its own place.
  void PatternScreen() {
    // The character depends on column plus row, so neighbours differ both ways and a shift by one
    // cell is seen; column 35 of row 12 gets 'A' + 47 % 26, a 'V'.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        machine.ega().text().charAt(c - 1, r - 1) = static_cast<std::uint8_t>('A' + (c + r) % 26);
        machine.ega().text().attrAt(c - 1, r - 1) = static_cast<std::uint8_t>(c + r * 3);
      }
  }
  // Has to use the same formula as PatternScreen, as it tells what an untouched or moved cell
  // should hold.
  static std::uint8_t PatternChar(int c, int r) {
    return static_cast<std::uint8_t>('A' + (c + r) % 26);
  }

  Machine machine;
};

TEST_F(TextOutputTest, WritesWrapAtTheWindowEdgeAndScrollItsInsideAtTheBottom) {
  PatternScreen();
  SetTextWindow(11, 5, 15, 6);  // five columns, two rows
  SetTextAttr(0x1E);
  WriteText("abcdefghijkl");
  // "abcde" scrolled out, "fghij" moved up to row 5, "kl" on row 6, the rest blanked.
  EXPECT_EQ(RowText(5, 11, 15), "fghij");
  EXPECT_EQ(RowText(6, 11, 15), "kl   ");
  for (int c = 11; c <= 15; ++c) EXPECT_EQ(AttrAt(c, 6), 0x1E) << c;
  // The cursor is counted inside the window: column 3 of a window that starts at 11 is screen
  // column 13.
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(ScreenCursorColumn(), 13);
  // Cells around the window keep the pattern.
  for (int r = 4; r <= 7; ++r) {
    EXPECT_EQ(CharAt(10, r), PatternChar(10, r));
    EXPECT_EQ(CharAt(16, r), PatternChar(16, r));
  }
  EXPECT_EQ(CharAt(12, 4), PatternChar(12, 4));
  EXPECT_EQ(CharAt(12, 7), PatternChar(12, 7));
}

TEST_F(TextOutputTest, ARowFilledToTheEdgeLeavesTheCursorOnTheNextRow) {
  SetTextWindow(1, 1, 80, 25);
  MoveCursor(76, 3);
  WriteText("12345");
  // The wrap comes with the last character and not with the next write: five characters from
  // column 76 fill up to 80.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(RowText(3, 76, 80), "12345");
}

TEST_F(TextOutputTest, ClearingFillsWithBlanksInTheCurrentAttribute) {
  PatternScreen();
  SetTextWindow(21, 3, 30, 4);
  SetTextAttr(0x3F);
  ClearWindow();
  EXPECT_EQ(RowText(3, 21, 30), std::string(10, ' '));
  EXPECT_EQ(FirstAttrOtherThan(0x3F, 4, 21, 30), 0);
  EXPECT_EQ(CharAt(20, 3), PatternChar(20, 3));
  EXPECT_EQ(CharAt(31, 4), PatternChar(31, 4));
  // Clearing also takes the cursor to the window's top left corner.
  EXPECT_EQ(ScreenCursorColumn(), 21);
  EXPECT_EQ(ScreenCursorRow(), 3);

  SetTextWindow(1, 1, 80, 25);
  MoveCursor(40, 24);
  SetTextColor(10);  // light green on the background already set
  // The text colour replaces the low four bits of the attribute, and the background below replaces
  // the high ones: 0x3F, 0x3A, 0x2A.
  EXPECT_EQ(CurrentTextAttr(), 0x3A);
  SetTextBackground(2);
  EXPECT_EQ(CurrentTextAttr(), 0x2A);
  ClearToLineEnd();
  EXPECT_EQ(RowText(24, 40, 80), std::string(41, ' '));
  EXPECT_EQ(FirstAttrOtherThan(0x2A, 24, 40, 80), 0);
  EXPECT_EQ(CharAt(39, 24), PatternChar(39, 24)) << "the cells before the cursor stay";
  EXPECT_EQ(CursorColumn(), 40) << "the cursor stays";
}

TEST_F(TextOutputTest, FastWritesGoOnInTheNextRowAndLeaveTheCursorAlone) {
  MoveCursor(5, 5);
  // WriteAt takes the row before the column, while MoveCursor takes the column first.
  WriteAt("xyz", 2, 79, 0x70);
  EXPECT_EQ(CharAt(79, 2), 'x');
  EXPECT_EQ(CharAt(80, 2), 'y');
  EXPECT_EQ(CharAt(1, 3), 'z');
  EXPECT_EQ(AttrAt(1, 3), 0x70);
  WriteAt("end!", 25, 78, 0x1F);  // the last cell is the screen's
  // The '!' would fall past row 25, so it is dropped and nothing scrolls.
  EXPECT_EQ(RowText(25, 78, 80), "end");
  EXPECT_EQ(ScreenCursorColumn(), 5);
  EXPECT_EQ(ScreenCursorRow(), 5);
}

TEST_F(TextOutputTest, ScrollingMovesOnlyTheWindowsInside) {
  struct Case {
    bool up;
    int lines;
    int from[4];  // the row whose cells rows 11..14 show after the scroll; 0 = blank
  };
  const Case cases[] = {
      {true, 1, {12, 13, 14, 0}},
      {false, 1, {0, 11, 12, 13}},
      {true, 3, {14, 0, 0, 0}},
      {false, 9, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.up ? "up " : "down ") << c.lines);
    // The case before left its window set and its cells moved, so each one starts afresh.
    ResetTextKit();
    PatternScreen();
    SetTextWindow(31, 11, 40, 14);
    SetTextAttr(0x17);
    c.up ? ShiftWindowUp(c.lines) : ShiftWindowDown(c.lines);
    for (int i = 0; i < 4; ++i) {
      const int row = 11 + i;
      // Rows uncovered by the scroll are blank in the current attribute; a count above the
      // window's height, as 9 for four rows, blanks all of it.
      if (c.from[i] == 0) {
        EXPECT_EQ(CharAt(35, row), ' ') << "row " << row;
        EXPECT_EQ(AttrAt(35, row), 0x17) << "row " << row;
      } else {
        EXPECT_EQ(CharAt(35, row), PatternChar(35, c.from[i])) << "row " << row;
      }
    }
    // One cell above, below and to the right of the window shows that the scroll kept inside.
    EXPECT_EQ(CharAt(31, 10), PatternChar(31, 10));
    EXPECT_EQ(CharAt(31, 15), PatternChar(31, 15));
    EXPECT_EQ(CharAt(41, 12), PatternChar(41, 12));
  }
}

TEST_F(TextOutputTest, WindowsOffTheScreenAndPlacesOutsideTheWindowAreIgnored) {
  SetTextWindow(10, 10, 20, 12);
  // Column 81 is off the screen, and the next window has its left edge right of its right edge;
  // both leave the first window in force.
  SetTextWindow(70, 1, 81, 3);
  SetTextWindow(5, 5, 4, 6);
  EXPECT_EQ(textKit.windowLeft, 10);
  EXPECT_EQ(textKit.windowRight, 20);
  MoveCursor(3, 2);
  // The window is 11 columns wide, so column 12 is outside and the cursor stays where it was.
  MoveCursor(12, 1);
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(TextOutputTest, CursorShapes) {
  HideTextCursor();
  EXPECT_TRUE(machine.ega().text().cursorHidden);
  ShowUnderlineCursor();
  EXPECT_FALSE(machine.ega().text().cursorHidden);
  EXPECT_EQ(machine.ega().text().cursorStartLine, 12);
  EXPECT_EQ(machine.ega().text().cursorEndLine, 13);
}

TEST_F(TextOutputTest, BlinkOffAndThePaletteRegistersGiveTheScreensColours) {
  // Blanks show only their background, so any pixel of the cell gives the background colour.
  WriteAt(" ", 1, 1, 0x3F);
  WriteAt(" ", 1, 2, 0xE1);
  SetPaletteRegister(3, 0x0E);
  SetPaletteRegister(14, 0x37);
  Frame frame;
  machine.composeVisible(frame);
  // In 0x0E red and green are at two thirds and blue at one third, which gives AA, AA, 55.
  EXPECT_EQ(frame.pixelRgb(3, 5), 0xAAAA55u) << "background 3 is EGA colour 0Eh";
  // With blink on, the attribute's top bit means blinking and only three bits are left for the
  // background: 14 becomes 6. The index is the one before the palette.
  EXPECT_EQ(frame.index[5 * Frame::kWidth + 8 + 3], 6) << "with blink, background 14 shows as 6";
  SetTextBlink(false);
  machine.composeVisible(frame);
  EXPECT_EQ(frame.index[5 * Frame::kWidth + 8 + 3], 14);
  EXPECT_EQ(frame.pixelRgb(8 + 3, 5), 0xFFFFAAu) << "background 14 is EGA colour 37h";
}

}  // namespace
