// The keyboard layout chooser: the four key tables, the key caps' places and colours, the
// letterScale search, "IBM" with its stripes, and the whole chooser under its script with
// the screen put back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "film/key_tables.h"
#include "film/keyboard_layout.h"
#include "film_fixture.h"
#include "fonts/font_fixture.h"
#include "fonts/font_loader.h"
#include "fonts/font_state.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"
#include "support/run_program.h"
#include "types/cp866.h"

namespace {

char want26(int table) {
  const std::string letters("AaФф"_cp);
  return letters[static_cast<std::size_t>(table - 1)];
}

class KeyboardLayoutTest : public FilmTest {
 protected:
  void SetUp() override {
    FilmTest::SetUp();
    if (HasFatalFailure()) return;
    SetFillStyle(SolidFill, LightGray);
    Bar(0, 0, 639, 349);
  }
  // Pixels of colour inside the rectangle of page 0.
  int Count(int x1, int y1, int x2, int y2, int colour) {
    return CountPixels(x1, y1, x2, y2, colour);
  }
  // The height of the rows holding a pixel of colour inside the rectangle.
  int RowsWith(int x1, int y1, int x2, int y2, int colour) {
    int rows = 0;
    for (int y = y1; y <= y2; ++y) rows += CountPixels(x1, y, x2, y, colour) > 0;
    return rows;
  }
  void UseFont(const FixtureFont& font, const std::string& name) {
    WriteHostFile(name, ChrFile(font));
    loadFont(name);
    ASSERT_EQ(fonts.loadedFont.loadedName.view(), name);
  }
};

TEST_F(KeyboardLayoutTest, TheTablesHoldTheirCharactersAtTheirPlaces) {
  struct Case {
    int table;
    const char* rows[4];
  };
  const Case cases[] = {
      {1, {"~!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"|", "ZXCVBNM<>?"}},
      {2, {"`1234567890-=", "qwertyuiop[]", "asdfghjkl;'\\", "zxcvbnm,./"}},
      {3, {")!\"/$:,.;?%_+", "ЙЦУКЕНГШЩЗХЪ", "ФЫВАПРОЛДЖЭ|", "ЯЧСМИТЬБЮ?"}},
      {4, {"(1234567890-=", "йцукенгшщзхъ", "фывапролджэ\\", "ячсмитьбю/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const KeyTable& t = keyTables[c.table - 1];
    int entry = 0;
    for (int row = 0; row < 4; ++row) {
      std::string want;
      ASSERT_TRUE(cp866::fromUtf8(c.rows[row], want));
      std::string got;
      for (std::size_t k = 0; k < want.size(); ++k) got += t[entry++].character;
      EXPECT_EQ(got, want) << "row " << row + 1;
    }
    EXPECT_EQ(entry, kKeyCount);
    EXPECT_EQ(t[25].character, want26(c.table)) << "entry 26, the letter measured";
  }
  // Columns and rows, the same in every table.
  for (const KeyTable& t : keyTables) {
    EXPECT_EQ(t[0].column, 1);
    EXPECT_EQ(t[12].column, 13);
    EXPECT_EQ(t[13].column, 2);
    EXPECT_EQ(t[13].row, 2);
    EXPECT_EQ(t[25].row, 3);
    EXPECT_EQ(t[36].column, 13);
    EXPECT_EQ(t[37].column, 2);
    EXPECT_EQ(t[46].column, 11);
    EXPECT_EQ(t[46].row, 4);
  }
}

TEST_F(KeyboardLayoutTest, KeyCapsAtTheirCorners) {
  // The rightmost key of row 1 spans x 545..590, y 100..135; the leftmost of row 4 starts
  // at x 116, y 238.
  struct Case {
    int entry;
    int x, y;
  };
  for (const Case& c : {Case{13, 545, 100}, Case{38, 116, 238}}) {
    SCOPED_TRACE(c.entry);
    drawKeyCap(1, c.entry);
    for (const auto& [x, y] : {std::pair{c.x, c.y}, std::pair{c.x + 45, c.y},
                               std::pair{c.x, c.y + 35}, std::pair{c.x + 45, c.y + 35}})
      EXPECT_EQ(Pixel(x, y), 15) << x << "," << y << ": the white outline";
    EXPECT_EQ(Pixel(c.x - 1, c.y + 20), LightGray);
    EXPECT_EQ(Pixel(c.x + 46, c.y + 20), LightGray);
    EXPECT_EQ(Pixel(c.x + 20, c.y - 1), LightGray);
    EXPECT_EQ(Pixel(c.x + 2, c.y + 20), 8) << "the left border";
    EXPECT_EQ(Pixel(c.x + 43, c.y + 20), 8) << "the right border";
    EXPECT_EQ(Pixel(c.x + 20, c.y + 33), 8) << "the bottom border";
    EXPECT_EQ(Pixel(c.x + 1, c.y + 1), 15) << "the bevel";
    EXPECT_EQ(Pixel(c.x + 6, c.y + 28), 15) << "the face";
  }
}

TEST_F(KeyboardLayoutTest, CharactersOnAndUnderTheKeysInTheirColours) {
  struct Case {
    int table;
    int bigColour;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 12}, Case{4, 12}}) {
    SCOPED_TRACE(c.table);
    Bar(0, 0, 639, 349);
    drawKeyCap(c.table, 26);  // row 3, column 2: x = 94, y = 192
    const int x = 94, y = 192;
    EXPECT_GT(Count(x + 4, y + 4, x + 41, y + 31, c.bigColour), 10) << "on the key";
    EXPECT_EQ(Count(x + 4, y + 4, x + 41, y + 31, c.bigColour == 0 ? 12 : 0), 0);
    EXPECT_GT(Count(x, y + 36, x + 45, y + 45, 10), 5) << "under the key";
    EXPECT_EQ(Count(x, y, x + 45, y + 35, 10), 0);
  }
}

TEST_F(KeyboardLayoutTest, WithTheDefaultFontTheBigLettersAreTheSizeTwoFont) {
  keyboardLayout.notedFont = 0;
  keyboardLayout.letterScale = 1;  // not used with the default font
  drawKeyCap(1, 26);
  const int rows = RowsWith(98, 196, 131, 223, 0);
  EXPECT_GE(rows, 10) << "the 8x8 font at size 2";
  EXPECT_LE(rows, 16);
}

TEST_F(KeyboardLayoutTest, TheLetterScaleSearch) {
  // The built-in font's 8-pixel letter fits at once.
  loadFont("DEFAULT.CHR");
  EXPECT_EQ(findLetterScale(1), 100);
  // A letter 20 units high and 25 wide: 28 pixels at 1.4, 30 at 1.5.
  FixtureFont mid = TestFont();
  mid.capTop = 20;
  mid.descender = 0;
  mid.glyphs[0].width = 25;
  UseFont(mid, "MID.CHR");
  EXPECT_EQ(findLetterScale(1), 14);
  // The largest letter the font format holds (255 units both ways) fits only at 0.1, where
  // the search ends in any case.
  FixtureFont huge = TestFont();
  huge.capTop = 127;
  huge.descender = -128;
  huge.glyphs[0].width = 255;
  UseFont(huge, "HUGE.CHR");
  EXPECT_EQ(findLetterScale(1), kLowestLetterScale);
  EXPECT_EQ(textHeightStroked("A"), 26);
}

TEST_F(KeyboardLayoutTest, TheChooserDrawsTheKeyboardAndPutsTheScreenBack) {
  const std::string stage = StageDir();
  ASSERT_FALSE(stage.empty());
  std::filesystem::copy_file(std::filesystem::path(stage) / "TRIP.CHR", HostPath("TRIP.CHR"));
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < Ega::kPageBytes; ++i)
      machine.ega().plane(p)[i] = static_cast<std::uint8_t>(i * 7 + i / 80 * 3 + p * 61);
  machine.ega().touch();
  const std::vector<std::uint8_t> before = PageBytes(0);
  selectFont(1, 0, 1);
  // The picture while the chooser's pauses run: the last key cap is drawn.
  ScreenWhen keyboard(machine, [this] {
    return keyboardLayout.letterScale < 100 && Pixel(521, 238) == 15 && Pixel(0, 349) == LightGray;
  });
  chooseKeyboardLayout();
  ASSERT_TRUE(keyboard.taken);
  WriteShot(keyboard.picture, "film_keyboard");
  EXPECT_EQ(PageBytes(0), before) << "page 1 copied back";
  EXPECT_EQ(keyboardLayout.notedFont, 1);
  EXPECT_EQ(keyboardLayout.notedFontFile.view(), "TRIP.CHR");
  EXPECT_GT(keyboardLayout.letterScale, 1);
  EXPECT_LT(keyboardLayout.letterScale, 100);

  auto at = [&](int x, int y) { return keyboard.picture.index[y * Frame::kWidth + x]; };
  // "IBM" in light blue, cut by grey lines on the even rows 2..20.
  int blue = 0, blueOnStripes = 0;
  for (int y = 1; y <= 20; ++y)
    for (int x = 450; x <= 639; ++x)
      if (at(x, y) == 9) {
        ++blue;
        if (y % 2 == 0) ++blueOnStripes;
      }
  EXPECT_GT(blue, 100);
  EXPECT_EQ(blueOnStripes, 0);
  // Latin capitals: black letters on all 47 keys, the grey everywhere else.
  int keysWithLetters = 0;
  for (int e = 1; e <= kKeyCount; ++e) {
    const KeyEntry& k = keyTables[0][e - 1];
    const int x = 45 * k.column + 22 * k.row - 62, y = 46 * k.row + 54;
    int black = 0;
    for (int yy = y + 4; yy <= y + 31; ++yy)
      for (int xx = x + 4; xx <= x + 41; ++xx) black += at(xx, yy) == 0;
    keysWithLetters += black > 0;
  }
  EXPECT_EQ(keysWithLetters, kKeyCount);
  EXPECT_EQ(at(5, 340), LightGray);
}

}  // namespace
