// Framed text windows and saved screen areas: the frame and its title, the inside as the
// current window, and the screen, window, attribute and cursor put back on closing.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ega/ega.h"
#include "machine/machine.h"
#include "support/text_screen_probe.h"
#include "textkit/screen_areas.h"
#include "textkit/text_windows.h"

namespace {

// Opens and closes framed windows and saves and restores screen areas, comparing the whole text
// memory before and after. Opening a window saves what lies under it, draws the frame and makes
// the inside the current window; closing must bring back the cells, window, attribute and cursor.
// The kit's state is global, so the fixture resets it and fills the screen before each test.
constexpr BorderChars kSingleDouble{0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};  // ╒ ╕ ╘ ╛ ═ │

class TextWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTextKit();
    for (int i = 0; i < 80 * 25; ++i) {
      // The character repeats every 26 cells and the attribute every 251, so no two of the 2000
      // cells hold the same pair and a cell restored to the wrong place is noticed.
      machine.ega().text().memory[i * 2] = static_cast<std::uint8_t>('a' + i % 26);
      machine.ega().text().memory[i * 2 + 1] = static_cast<std::uint8_t>(i % 251);
    }
  }
  std::vector<std::uint8_t> Cells() {
    // A copy of the 80 by 25 cells, two bytes each, which later drawing does not change.
    const auto& m = machine.ega().text().memory;
    return {m.begin(), m.begin() + 80 * 25 * 2};
  }
  Machine machine;
};

TEST_F(TextWindowsTest, AFramedWindowFramesItsInsideAndPutsEverythingBack) {
  // Window, attribute and cursor are set to known values first, so that the checks after closing
  // have something to find again.
  SetTextWindow(1, 1, 80, 25);
  SetTextAttr(0x2A);
  MoveCursor(7, 9);
  const auto before = Cells();

  FramedWindow w;
  OpenFramedWindow(w, 50, 5, 72, 15, kSingleDouble, 0x1B, 0x1E, "files");
  ASSERT_TRUE(w.open);
  EXPECT_EQ(CharAt(50, 5), 0xD5);
  EXPECT_EQ(CharAt(72, 5), 0xB8);
  EXPECT_EQ(CharAt(50, 15), 0xD4);
  EXPECT_EQ(CharAt(72, 15), 0xBE);
  EXPECT_EQ(CharAt(60, 15), 0xCD);
  EXPECT_EQ(CharAt(50, 10), 0xB3);
  EXPECT_EQ(CharAt(72, 10), 0xB3);
  // "files" centred over the 21 inside columns 51..71.
  EXPECT_EQ(RowText(5, 58, 64),
            "\xCD"
            "files"
            "\xCD");
  EXPECT_EQ(FirstAttrOtherThan(0x1B, 5, 50, 72), 0);
  EXPECT_EQ(RowText(10, 51, 71), std::string(21, ' '));
  EXPECT_EQ(FirstAttrOtherThan(0x1E, 14, 51, 71), 0);
  EXPECT_EQ(textKit.windowLeft, 51);
  EXPECT_EQ(textKit.windowBottom, 14);
  EXPECT_EQ(CurrentTextAttr(), 0x1E);

  WriteText("x");
  // The cursor starts in the first inside cell, one column and one row in from the corner.
  EXPECT_EQ(CharAt(51, 6), 'x');

  CloseFramedWindow(w);
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(textKit.windowLeft, 1);
  EXPECT_EQ(textKit.windowBottom, 25);
  EXPECT_EQ(CurrentTextAttr(), 0x2A);
  EXPECT_EQ(ScreenCursorColumn(), 7);
  EXPECT_EQ(ScreenCursorRow(), 9);
  CloseFramedWindow(w);  // a second close changes nothing
  EXPECT_EQ(Cells(), before);
}

TEST_F(TextWindowsTest, WindowsWithoutAnInsideOrOffTheScreenDoNotOpen) {
  const auto before = Cells();
  // The first has no column between its sides, the second no row; the third ends at column 81 and
  // the last starts at column 0.
  for (const auto& r : {std::array{10, 10, 11, 20}, std::array{10, 10, 20, 11},
                        std::array{70, 20, 81, 24}, std::array{0, 1, 10, 5}}) {
    FramedWindow w;
    OpenFramedWindow(w, r[0], r[1], r[2], r[3], kSingleDouble, 0x1B, 0x1B, "");
    EXPECT_FALSE(w.open);
  }
  EXPECT_EQ(Cells(), before);
}

TEST_F(TextWindowsTest, ATitleLongerThanTheInsideIsCut) {
  // Columns 10 to 15 leave four inside, 11 to 14, so "abcd" fits and both corners stay.
  DrawTextFrame(10, 2, 15, 4, kSingleDouble, 0x07, "abcdefgh", 0x70);
  EXPECT_EQ(RowText(2, 10, 15),
            "\xD5"
            "abcd"
            "\xB8");
  // The title has its own attribute, separate from the frame's.
  EXPECT_EQ(AttrAt(11, 2), 0x70);
  EXPECT_EQ(AttrAt(10, 2), 0x07);
}

TEST_F(TextWindowsTest, SavedAreasKeepToTheScreenAndComeBackExactly) {
  SavedScreenArea area;
  SaveScreenArea(area, 75, 23, 84, 27);
  // The area is cut at the screen's edge: 75 to 84 becomes 75 to 80 and rows 23 to 27 become 23 to
  // 25, 6 by 3 cells.
  EXPECT_EQ(area.right, 80);
  EXPECT_EQ(area.bottom, 25);
  EXPECT_EQ(area.cells.size(), 6u * 3u);
  const auto before = Cells();
  // 240 characters from column 1 overwrite rows 23 to 25 completely, the saved area and the cells
  // beside it.
  WriteAt(std::string(80 * 3, '#'), 23, 1, 0x4F);
  RestoreScreenArea(area);
  const auto after = Cells();
  for (int r = 23; r <= 25; ++r)
    for (int c = 75; c <= 80; ++c) {
      const int i = ((r - 1) * 80 + (c - 1)) * 2;
      EXPECT_EQ(after[i], before[i]);
      EXPECT_EQ(after[i + 1], before[i + 1]);
    }
  EXPECT_EQ(CharAt(74, 24), '#') << "cells outside the area are not touched";
  RestoreScreenArea(SavedScreenArea{});  // never saved: nothing
  EXPECT_EQ(Cells(), after);
}

}  // namespace
