// Drawing and measuring text with the loaded font: justification, real scales, rotation,
// characters outside the font, the built-in font and drawing without a font.

#include <gtest/gtest.h>

#include "font_fixture.h"
#include "fonts/font_loader.h"
#include "fonts/font_state.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"

namespace {

// "x,y" of the pixels of a vertical run at x from y1 to y2, and of a row at y.
std::vector<std::string> Column(int x, int y1, int y2) {
  std::vector<std::string> lit;
  for (int y = y1; y <= y2; ++y) lit.push_back(std::to_string(x) + "," + std::to_string(y));
  return lit;
}
std::vector<std::string> Row(int y, int x1, int x2) {
  std::vector<std::string> lit;
  for (int x = x1; x <= x2; ++x) lit.push_back(std::to_string(x) + "," + std::to_string(y));
  return lit;
}

class StrokedText : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    WriteHostFile("TRIP.CHR", ChrFile(TestFont()));
    loadFont("trip");
    ASSERT_EQ(fonts.loadedFont.charCount, 3);
    SetColor(15);
  }
  // Everything lit around the reference point (100, 50).
  std::vector<std::string> Drawn() { return LitPixels(60, 0, 160, 120); }
};

TEST_F(StrokedText, VerticalJustificationPutsTheCapTopTheMiddleOrTheDescenderOnY) {
  struct Case {
    int vert;
    int top, baseline;  // the stem of A runs from the cap top down to the baseline
  };
  for (const Case& c : {Case{2, 50, 60}, Case{1, 44, 54}, Case{0, 38, 48}}) {
    SCOPED_TRACE(c.vert);
    ClearDevice();
    setTextJustify(0, c.vert);
    outTextStroked(100, 50, "A");
    EXPECT_EQ(Drawn(), Column(100, c.top, c.baseline));
  }
}

TEST_F(StrokedText, HorizontalJustificationShiftsByTheWholeOrHalfTheWidth) {
  struct Case {
    int horiz;
    int left;  // where the first bar of "BB" starts
  };
  for (const Case& c : {Case{0, 100}, Case{1, 96}, Case{2, 92}}) {
    SCOPED_TRACE(c.horiz);
    ClearDevice();
    setTextJustify(c.horiz, 2);
    outTextStroked(100, 50, "BB");
    EXPECT_EQ(Drawn(), Row(60, c.left, c.left + 7));
  }
}

TEST_F(StrokedText, ScalesStretchStrokesAndAdvancesIndependently) {
  setCharScale(2.0, 3.0);
  outTextStroked(100, 50, "BA");
  std::vector<std::string> expected = Column(108, 50, 79);
  const std::vector<std::string> bar = Row(80, 100, 106);
  expected.insert(expected.end(), bar.begin(), bar.end());
  expected.push_back("108,80");
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(StrokedText, LevelTextStaysOnItsBaselineAtLargeAdvances) {
  setCharScale(10.0, 1.0);  // advances of 40: the table's one-degree arc sine would climb
  outTextStroked(100, 50, "BB");
  std::vector<std::string> expected = Row(60, 100, 130);
  const std::vector<std::string> second = Row(60, 140, 170);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(LitPixels(60, 0, 639, 120), expected);
}

TEST_F(StrokedText, TurnedTextStaysOnItsLineAtLargeAdvances) {
  // Advances of 40 along the text angle; each stem of A is turned with its character.
  struct Case {
    int angle;
    std::vector<std::string> lit;
  };
  const auto rows = [](std::initializer_list<int> ys, int x1, int x2) {
    std::vector<std::string> lit;
    for (int y : ys) {
      const std::vector<std::string> row = Row(y, x1, x2);
      lit.insert(lit.end(), row.begin(), row.end());
    }
    return lit;
  };
  const auto columns = [](std::initializer_list<int> xs, int y1, int y2) {
    std::vector<std::string> lit;
    for (int y = y1; y <= y2; ++y) {
      for (int x : xs) lit.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    return lit;
  };
  const Case cases[] = {
      {90, rows({80, 120, 160}, 90, 100)},      // upwards, stems pointing left
      {180, columns({20, 60, 100}, 160, 170)},  // leftwards, stems pointing down
      {270, rows({160, 200, 240}, 100, 110)},   // downwards, stems pointing right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ClearDevice();
    setCharScale(10.0, 1.0);
    setTextAngle(c.angle);
    outTextStroked(100, 150, "AAA");
    EXPECT_EQ(LitPixels(0, 0, 639, 349), c.lit);
  }
}

TEST_F(StrokedText, AtNinetyDegreesTheTextRunsUpwardsWithEachCharacterTurned) {
  setTextAngle(90);
  setTextJustify(1, 2);  // centring moves nothing: the width is turned upright
  outTextStroked(100, 50, "BB");
  EXPECT_EQ(Drawn(), Column(100, 53, 60));
}

TEST_F(StrokedText, CharactersOutsideTheFontAreSkippedAndTakeNoRoom) {
  outTextStroked(100, 50, std::string("B\x01Z B", 5));
  EXPECT_EQ(Drawn(), Row(60, 100, 107));
  EXPECT_EQ(textWidthStroked(std::string("AZ\x01", 3)), 4);
}

TEST_F(StrokedText, WidthAndHeightAreRoundedFromTheFontUnits) {
  FixtureFont tall = TestFont();
  tall.capTop = 30;
  tall.descender = -7;
  WriteHostFile("SANS.CHR", ChrFile(tall));
  loadFont("sans");
  struct Case {
    double xScale, yScale;
    int width, height;  // of "ABC": widths 4 + 4 + 6, capTop - descender = 37
  };
  for (const Case& c : {Case{1.0, 1.0, 14, 37}, Case{1.5, 0.5, 21, 19}, Case{0.25, 2.0, 4, 74},
                        Case{0.0, 0.0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.xScale << " x " << c.yScale);
    setCharScale(c.xScale, c.yScale);
    EXPECT_EQ(textWidthStroked("ABC"), c.width);
    EXPECT_EQ(textHeightStroked("ABC"), c.height);
    EXPECT_EQ(textHeightStroked(""), c.height);  // the same for every text
  }
}

TEST_F(StrokedText, StrokesUseTheCurrentColourViewportAndWriteMode) {
  SetColor(12);
  SetViewPort(200, 100, 400, 200, ClipOn);
  outTextStroked(0, 0, "A");
  EXPECT_EQ(Pixel(200, 100), 12);
  EXPECT_EQ(Pixel(200, 110), 12);
  EXPECT_EQ(Pixel(200, 111), 0);
  SetWriteMode(XORPut);
  outTextStroked(0, 0, "A");
  EXPECT_TRUE(LitPixels(190, 90, 210, 120).empty());
}

TEST_F(StrokedText, WithoutAFontNothingIsDrawnAndNothingMeasured) {
  loadFont("nosuch");
  outTextStroked(100, 50, "AB");
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(textWidthStroked("AB"), 0);
  EXPECT_EQ(textHeightStroked("AB"), 0);
}

TEST_F(StrokedText, TheBuiltInFontIsTheLibrarysOwnText) {
  selectFont(0, 0, 1);
  setTextJustify(0, 2);
  outTextStroked(100, 50, "Ab");
  const std::vector<std::string> ours = Drawn();
  EXPECT_FALSE(ours.empty());
  ClearDevice();
  OutTextXY(100, 50, "Ab");
  EXPECT_EQ(Drawn(), ours);
  EXPECT_EQ(textWidthStroked("abc"), 24);
  EXPECT_EQ(textHeightStroked("abc"), 8);
}

}  // namespace
