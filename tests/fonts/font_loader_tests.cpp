// The font registry, loading a font file into heap blocks and giving them back, damaged
// and missing files, and the text settings that go with the loaded font.

#include <gtest/gtest.h>

#include <functional>

#include "dos/heap.h"
#include "font_fixture.h"
#include "fonts/font_loader.h"
#include "fonts/font_state.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"

namespace {

using FontLoader = FontTest;

// The position matters as well as the name, since selectFont takes this index: 1 is Trip and 3 is
// Sans.
TEST(FontRegistry, NamesTenFontsWithTheBuiltInOneFirst) {
  const char* names[] = {"Default", "Trip", "Litt", "Sans", "Goth",
                         "Scri",    "Simp", "Tscr", "Lcom", "Euro"};
  for (int i = 0; i < kFontRegistrySize; ++i) EXPECT_EQ(fontRegistry[i].view(), names[i]);
}

// Only a dot in the last path component counts as an extension: the one in "old.dir" does not stop
// ".CHR" from being added.
TEST(FontRegistry, AFontNameIsUpperCasedAndGetsTheExtensionWhenItHasNone) {
  struct Case {
    const char* name;
    const char* file;
  };
  for (const Case& c :
       {Case{"trip", "TRIP.CHR"}, Case{"TRIP.CHR", "TRIP.CHR"}, Case{"Default", "DEFAULT.CHR"},
        Case{"sans.fnt", "SANS.FNT"}, Case{"c:\\fonts\\goth", "C:\\FONTS\\GOTH.CHR"},
        Case{"old.dir\\euro", "OLD.DIR\\EURO.CHR"}, Case{"", ".CHR"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fontFileName(c.name).view(), c.file);
  }
}

TEST_F(FontLoader, ReadsTheFileIntoThreeHeapBlocksAndUnloadGivesThemBack) {
  FixtureFont fixture = TestFont();
  // Values other than the fixture's defaults of 10 and -2 show that both fields come from the
  // file. The descender is stored as the byte 0xF9 and has to be read back as signed.
  fixture.capTop = 30;
  fixture.descender = -7;
  // The host name is in lower case while the loader asks for TRIP.CHR, so this also relies on the
  // drive ignoring case.
  WriteHostFile("trip.chr", ChrFile(fixture));
  const std::int32_t free = MemAvail();
  loadFont("trip");
  // A reference, not a copy, so the checks after unloadFont see the emptied state.
  const LoadedFont& f = fonts.loadedFont;
  EXPECT_EQ(f.loadedName.view(), "TRIP.CHR");
  EXPECT_EQ(f.charCount, 3);
  EXPECT_EQ(f.firstChar, 'A');
  EXPECT_EQ(f.capTop, 30);
  EXPECT_EQ(f.descender, -7);
  ASSERT_NE(f.widths, nullptr);
  EXPECT_EQ(f.widths[2], 6);
  // 'A' takes two strokes and an end pair, 6 bytes, so 'B' starts at 6. With 6 bytes for 'B' and 2
  // for 'C' the stroke data comes to 14.
  EXPECT_EQ(f.offsets[1], 6);
  EXPECT_EQ(f.strokesSize, 14u);
  EXPECT_EQ(MemAvail(), free - 8 - 8 - 16);  // 6, 3 and 14 bytes in 8-byte granules

  setTextAngle(30);
  unloadFont();
  EXPECT_EQ(MemAvail(), free);
  EXPECT_TRUE(f.loadedName.empty());
  EXPECT_EQ(fonts.textSettings.angle, 0);  // unloading resets the text settings
}

TEST_F(FontLoader, TheSameFileUnderAnotherSpellingIsNotReadAgain) {
  WriteHostFile("TRIP.CHR", ChrFile(TestFont()));
  loadFont("trip");
  // An equal pointer alone would prove little, because a freed block can be handed out again at
  // the same address. Removing the file rules out a reload.
  const std::uint8_t* strokes = fonts.loadedFont.strokes;
  RemoveHostFile("TRIP.CHR");  // a second read would now fail
  loadFont("TRIP.CHR");
  EXPECT_EQ(fonts.loadedFont.loadedName.view(), "TRIP.CHR");
  EXPECT_EQ(fonts.loadedFont.strokes, strokes);
}

TEST_F(FontLoader, AMissingFileLeavesNoFontAndTheNextRequestTriesAgain) {
  const std::int32_t free = MemAvail();
  // The failed name must not be remembered as loaded, or the second request would be taken for the
  // same font and skip the file.
  loadFont("sans");
  EXPECT_TRUE(fonts.loadedFont.loadedName.empty());
  EXPECT_EQ(fonts.loadedFont.strokes, nullptr);
  EXPECT_EQ(MemAvail(), free);
  WriteHostFile("SANS.CHR", ChrFile(TestFont()));
  loadFont("sans");
  EXPECT_EQ(fonts.loadedFont.loadedName.view(), "SANS.CHR");
  EXPECT_EQ(fonts.loadedFont.charCount, 3);
}

TEST_F(FontLoader, ADamagedFileIsRejectedLikeAMissingOneAndLeavesTheHeapAsItWas) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // The undamaged file has 167 bytes, with the offsets at 144..149. Cutting to 147 leaves half of
  // them. Setting byte 147, the high byte of the second offset, turns 6 into 0x4006, far past the
  // 14 stroke bytes. Dropping the last two bytes removes all of 'C', whose offset 12 then equals
  // the size of what is left.
  const Case cases[] = {
      {"cut inside the header", [](auto& f) { f.resize(130); }},
      {"bad character count", [](auto& f) { f[129] = f[130] = 0; }},
      {"cut inside the offsets", [](auto& f) { f.resize(147); }},
      {"offset out of range", [](auto& f) { f[147] = 0x40; }},
      {"last character cut off", [](auto& f) { f.resize(f.size() - 2); }},
  };
  WriteHostFile("GOTH.CHR", ChrFile(TestFont()));
  loadFont("goth");  // a good font is loaded before each damaged one
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> file = ChrFile(TestFont());
    c.damage(file);
    WriteHostFile("TRIP.CHR", file);
    // The previous pass ended with no font, so the good one has to be loaded again. It must happen
    // before MemAvail is read, because the expected gain of 32 bytes is exactly this font's
    // blocks.
    loadFont("goth");
    const std::int32_t free = MemAvail();
    loadFont("trip");
    EXPECT_TRUE(fonts.loadedFont.loadedName.empty());
    EXPECT_EQ(fonts.loadedFont.offsets, nullptr);
    EXPECT_EQ(MemAvail(), free + 8 + 8 + 16);  // the good font was given back, nothing kept
  }
}

TEST_F(FontLoader, AFontTheHeapCannotHoldIsNotLoaded) {
  // Offsets and widths take 8 bytes each and leave 8, while the 14 stroke bytes need 16. Finding
  // 24 free at the end shows that the first two blocks were returned.
  ResetHeap(24);  // room for the offsets and widths, not for the strokes
  WriteHostFile("TRIP.CHR", ChrFile(TestFont()));
  loadFont("trip");
  EXPECT_TRUE(fonts.loadedFont.loadedName.empty());
  EXPECT_EQ(MemAvail(), 24);
}

TEST_F(FontLoader, DefaultSelectsTheLibrarysBuiltInFontWithoutAFile) {
  // Font, direction and size all start away from the expected values, so each check below can only
  // pass if loadFont changed the library.
  SetTextStyle(SmallFont, VertDir, 4);
  loadFont("default");
  EXPECT_EQ(fonts.loadedFont.loadedName.view(), "DEFAULT.CHR");
  TextSettingsType library{};
  GetTextSettings(library);
  EXPECT_EQ(library.font, DefaultFont);
  EXPECT_EQ(library.direction, HorizDir);
  EXPECT_EQ(library.charSize, 1);
}

// Both files hold the same glyphs, so only loadedName tells which one was selected. The base SetUp
// has to run first, as it creates the directory the files go into.
class SelectFont : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    for (const char* name : {"TRIP.CHR", "SANS.CHR"}) WriteHostFile(name, ChrFile(TestFont()));
  }
};

// Size 8 gives a scale of 2.0 and size 1 gives 0.25. Quarters are exact in binary, so the scales
// can be compared without a tolerance.
TEST_F(SelectFont, LoadsTheRegistryEntryAtAQuarterOfTheSize) {
  selectFont(3, 0, 8);
  EXPECT_EQ(fonts.loadedFont.loadedName.view(), "SANS.CHR");
  EXPECT_EQ(fonts.textSettings.xScale, 2.0);
  EXPECT_EQ(fonts.textSettings.yScale, 2.0);
  selectFont(1, 0, 1);
  EXPECT_EQ(fonts.loadedFont.loadedName.view(), "TRIP.CHR");
  EXPECT_EQ(fonts.textSettings.xScale, 0.25);
}

// 10 is the first index past the registry. Had a call taken effect, direction 1 would show as
// angle 90 and size 4 as scale 1.0.
TEST_F(SelectFont, AnIndexPastTheRegistryChangesNothing) {
  selectFont(3, 0, 8);
  setTextAngle(15);
  for (int index : {10, 11, 255, -1}) {
    SCOPED_TRACE(index);
    selectFont(index, 1, 4);
    EXPECT_EQ(fonts.loadedFont.loadedName.view(), "SANS.CHR");
    EXPECT_EQ(fonts.textSettings.xScale, 2.0);
    EXPECT_EQ(fonts.textSettings.angle, 15);
  }
}

// Direction 0 does not set the angle to 0. It returns to 0 only because loading another font
// unloads the current one, which resets the text settings.
TEST_F(SelectFont, DirectionOneTurnsTheTextUpAndOnlyAnotherFontTurnsItBack) {
  selectFont(1, 1, 4);
  EXPECT_EQ(fonts.textSettings.angle, 90);
  selectFont(1, 0, 4);  // the same font: no reload, the angle stays
  EXPECT_EQ(fonts.textSettings.angle, 90);
  selectFont(3, 0, 4);  // another file font: its loading resets the settings
  EXPECT_EQ(fonts.textSettings.angle, 0);
}

// The library gets the size unchanged, 2, while the program's own scale is still a quarter of it,
// 0.5.
TEST_F(SelectFont, TheBuiltInFontTakesDirectionAndSizeIntoTheLibrary) {
  selectFont(0, 1, 2);
  TextSettingsType library{};
  GetTextSettings(library);
  EXPECT_EQ(library.font, DefaultFont);
  EXPECT_EQ(library.direction, VertDir);
  EXPECT_EQ(library.charSize, 2);
  EXPECT_EQ(fonts.textSettings.angle, 90);
  EXPECT_EQ(fonts.textSettings.xScale, 0.5);
}

TEST_F(SelectFont, TextSettingsReportTheFontIndexJustificationAndRoundedScales) {
  struct Case {
    const char* load;
    double xScale, yScale;
    int angle;
    TextSettingsRecord expected;
  };
  // LITT is registry entry 2. MYFONT loads just as well but has no entry, so its index is reported
  // as 10, the same as when no font is loaded.
  WriteHostFile("LITT.CHR", ChrFile(TestFont()));
  WriteHostFile("MYFONT.CHR", ChrFile(TestFont()));
  // Halves round up here: 2.5 gives 3, 0.5 gives 1 and 3.5 gives 4, while 1.49 gives 1. The
  // character size follows the x scale, and direction is 1 at 90 degrees but 0 at 45.
  const Case cases[] = {
      {"default", 1.0, 1.0, 0, {0, 0, 2, 0, 1, 0, 1, 1}},
      {"trip", 2.5, 0.5, 90, {1, 0, 2, 1, 3, 90, 3, 1}},
      {"litt.chr", 1.49, 3.5, 45, {2, 0, 2, 0, 1, 45, 1, 4}},
      {"myfont", 1.0, 1.0, 0, {10, 0, 2, 0, 1, 0, 1, 1}},
      {"nosuch", 1.0, 1.0, 0, {10, 0, 2, 0, 1, 0, 1, 1}},  // no font at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    loadFont(c.load);
    setCharScale(c.xScale, c.yScale);
    setTextAngle(c.angle);
    const TextSettingsRecord r = getTextSettings();
    const TextSettingsRecord& e = c.expected;
    EXPECT_EQ(r.font, e.font);
    EXPECT_EQ(r.horizJustify, e.horizJustify);
    EXPECT_EQ(r.vertJustify, e.vertJustify);
    EXPECT_EQ(r.direction, e.direction);
    EXPECT_EQ(r.charSize, e.charSize);
    EXPECT_EQ(r.angle, e.angle);
    EXPECT_EQ(r.xSize, e.xSize);
    EXPECT_EQ(r.ySize, e.ySize);
  }
}

TEST_F(SelectFont, JustificationKeepsValidValuesAndPassesThePairToTheLibrary) {
  struct Case {
    int h, v, storedH, storedV;
  };
  // The cases build on each other and must stay in this order. In the second, 3 is refused and the
  // horizontal 1 from the first stays, while the vertical 1 is accepted; the third then keeps
  // both.
  for (const Case& c : {Case{1, 0, 1, 0}, Case{3, 1, 1, 1}, Case{-1, 7, 1, 1}, Case{2, 2, 2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.h << ", " << c.v);
    setTextJustify(c.h, c.v);
    EXPECT_EQ(fonts.textSettings.horizJustify, c.storedH);
    EXPECT_EQ(fonts.textSettings.vertJustify, c.storedV);
    TextSettingsType library{};
    GetTextSettings(library);
    EXPECT_EQ(library.horiz, c.storedH);
    EXPECT_EQ(library.vert, c.storedV);
  }
}

// 25 / 10 must give 2.5, so the division is not an integer one. The zero divisor affects only y,
// which keeps the 10.0 of the first call while x still changes.
TEST_F(SelectFont, ACharacterRatioDividesAndAZeroDivisorKeepsThatScale) {
  setCharRatio(4, 1, 10, 1);
  EXPECT_EQ(fonts.textSettings.xScale, 4.0);
  EXPECT_EQ(fonts.textSettings.yScale, 10.0);
  setCharRatio(25, 10, 3, 0);
  EXPECT_EQ(fonts.textSettings.xScale, 2.5);
  EXPECT_EQ(fonts.textSettings.yScale, 10.0);
}

}  // namespace
