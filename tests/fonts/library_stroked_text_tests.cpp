// The graphics library's stroked font 2 drawn through its seam at a user character size,
// as the window captions use it.

#include <gtest/gtest.h>

#include "font_fixture.h"
#include "fonts/library_stroked_text.h"
#include "graph/graph.h"

namespace {

class LibraryStrokedText : public FontTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it creates the directory the font file is written to and starts
    // the graphics mode that the text calls below need.
    FontTest::SetUp();
    FixtureFont small = TestFont();
    small.capTop = 7;
    small.descender = -2;
    small.glyphs[0].strokes = {{2, 0, 0}, {3, 0, 7}};
    WriteHostFile("LITT.CHR", ChrFile(small));
    // The tests vary the size through SetUserCharSize, so the style selects UserCharSize instead
    // of a fixed size.
    SetTextStyle(SmallFont, HorizDir, UserCharSize);
    SetColor(14);
  }
};

TEST_F(LibraryStrokedText, MeasuresAtTheUserCharacterSize) {
  struct Case {
    int mult, div;
    int width, height;  // of "ABC": widths 4 + 4 + 6, capTop - descender = 9
  };
  // The height is scaled as a whole: 9 * 1.2 = 10.8 gives 11, whereas rounding 8.4 and 2.4
  // separately would give 10. At one half, 4.5 rounds up to 5.
  for (const Case& c : {Case{1, 1, 14, 9}, Case{120, 100, 5 + 5 + 7, 11}, Case{4, 1, 56, 36},
                        Case{1, 2, 2 + 2 + 3, 5}}) {
    SCOPED_TRACE(::testing::Message() << c.mult << "/" << c.div);
    SetUserCharSize(c.mult, c.div, c.mult, c.div);
    EXPECT_EQ(TextWidth("ABC"), c.width);
    EXPECT_EQ(TextHeight("ABC"), c.height);
  }
}

TEST_F(LibraryStrokedText, ASizeFromOneToTenIsAQuarterOfItsValue) {
  SetTextStyle(SmallFont, HorizDir, 8);
  EXPECT_EQ(TextWidth("ABC"), 28);
  EXPECT_EQ(TextHeight("A"), 18);
}

TEST_F(LibraryStrokedText, DrawsJustifiedAtTheReferencePointAndKeepsTheCurrentPosition) {
  struct Case {
    int horiz, vert;
    int left, baseline;  // "AB" at (100, 50), size 2: the stem of A from baseline - 14
  };
  // At size 2 "AB" is 16 wide, so centring moves it left by 8 and right alignment by 16. Top
  // alignment puts the baseline 14 below the reference point, and bottom alignment puts it 4
  // above, the doubled descender.
  const Case cases[] = {{LeftText, TopText, 100, 64},
                        {CenterText, TopText, 92, 64},
                        {RightText, BottomText, 84, 46},
                        {LeftText, CenterText, 100, 54}};
  SetUserCharSize(2, 1, 2, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.horiz << ", " << c.vert);
    // Pixels of the previous case would otherwise be collected by LitPixels too.
    ClearDevice();
    MoveTo(7, 9);
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(100, 50, "AB");
    std::vector<std::string> expected;
    for (int y = c.baseline - 14; y < c.baseline; ++y) {
      expected.push_back(std::to_string(c.left) + "," + std::to_string(y));
    }
    // The order must match LitPixels, row by row. B starts 8 to the right, the doubled width of A,
    // and its bar of 3 units covers 6 more pixels.
    expected.push_back(std::to_string(c.left) + "," + std::to_string(c.baseline));
    for (int x = c.left + 8; x <= c.left + 14; ++x) {
      expected.push_back(std::to_string(x) + "," + std::to_string(c.baseline));
    }
    EXPECT_EQ(LitPixels(60, 20, 140, 80), expected);
    EXPECT_EQ(Pixel(c.left, c.baseline), 14);
    EXPECT_EQ(GetX(), 7);
    EXPECT_EQ(GetY(), 9);
  }
}

TEST_F(LibraryStrokedText, OutTextMovesOnByTheMeasuredWidth) {
  SetUserCharSize(2, 1, 2, 1);
  MoveTo(100, 50);
  OutText("AB");
  // 100 plus the two doubled widths, 8 + 8.
  EXPECT_EQ(GetX(), 116);
}

TEST_F(LibraryStrokedText, WithoutItsFileTheFontDrawsNothingUntilTheFileAppears) {
  RemoveHostFile("LITT.CHR");
  EXPECT_EQ(TextWidth("ABC"), 0);
  EXPECT_EQ(TextHeight("ABC"), 0);
  OutTextXY(100, 50, "AB");
  EXPECT_TRUE(LitPixels(0, 0, 639, 349).empty());
  FixtureFont small = TestFont();
  WriteHostFile("LITT.CHR", ChrFile(small));
  // No style call comes in between, so the earlier failure must not be remembered: measuring looks
  // for the file again.
  EXPECT_EQ(TextWidth("ABC"), 14);
}

TEST_F(LibraryStrokedText, AFontNumberWithoutARegistryFileDrawsNothing) {
  // 10 is the first number past the ten registry entries, so there is no file name to load.
  SetTextStyle(10, HorizDir, UserCharSize);
  EXPECT_EQ(TextWidth("ABC"), 0);
  OutTextXY(100, 50, "AB");
  EXPECT_TRUE(LitPixels(0, 0, 639, 349).empty());
}

}  // namespace
