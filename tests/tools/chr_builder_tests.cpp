// Reading Hershey .jhf fonts and building a CP866 font from them: placement and scale,
// the repairs of faulty source glyphs, where each Russian letter comes from, and the
// serif and stroke thinning of the lighter styles.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "chr_builder.h"
#include "hershey_cyrillic.h"
#include "hershey_font.h"
#include "latin_lookalikes.h"
#include "small_grid.h"

namespace {

using Line = std::vector<HersheyPoint>;

// One .jhf record: id, vertex count, bounds and vertices, coordinates counted from 'R'.
std::string Record(int left, int right, const std::vector<Line>& lines) {
  std::string data;
  data += static_cast<char>('R' + left);
  data += static_cast<char>('R' + right);
  std::size_t pairs = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      data += " R";
      ++pairs;
    }
    for (const HersheyPoint& p : lines[i]) {
      data += static_cast<char>('R' + p.x);
      data += static_cast<char>('R' + p.y);
      ++pairs;
    }
  }
  char head[9];
  std::snprintf(head, sizeof head, "%5d%3zu", 1, pairs);
  return head + data;
}

// A font of 96 glyphs (ASCII 32..127). Unless overridden, glyph i is a stem from the cap
// top (-12) down to the baseline (9) at x 0, with bounds 0..10, and a dot beside it that
// tells the glyph's place: at x = 1 + i % 10 + column, y = -12 + i / 10.
HersheyFont MakeFont(int column, const std::map<char, std::string>& overrides = {}) {
  std::string text;
  for (int i = 0; i < 96; ++i) {
    const auto it = overrides.find(static_cast<char>(32 + i));
    text += it != overrides.end()
                ? it->second
                : Record(0, 10, {{{0, -12}, {0, 9}}, {{1 + i % 10 + column, -12 + i / 10}}});
    text += '\n';
  }
  HersheyFont font;
  std::string error;
  EXPECT_TRUE(parseHersheyFont(text, "test", font, error)) << error;
  return font;
}

constexpr int kLatin = 0;
constexpr int kAlpha = 0;
constexpr int kPhonetic = 20;  // the phonetic set's dots stand further right

// The alphabetical set, with с on 'r' an open box, which э mirrors.
HersheyFont AlphaSet(std::map<char, std::string> overrides = {}) {
  overrides['r'] = Record(0, 10, {{{8, -3}, {2, -3}, {2, 9}, {8, 9}}});
  return MakeFont(kAlpha, overrides);
}

FontRecipe Recipe() {
  FontRecipe recipe;
  recipe.name = "TEST";
  recipe.latin = MakeFont(kLatin, {{'p', Record(0, 10, {{{0, -5}, {0, 16}}})},
                                   {'.', Record(0, 4, {{{2, 4}, {2, 6}}})},
                                   {',', Record(0, 4, {{{2, 4}, {2, 8}}})},
                                   {'J', Record(0, 0, {{{-3, 0}, {3, 0}}})}});
  recipe.cyrillicAlpha = AlphaSet();
  recipe.cyrillicPhonetic = MakeFont(kPhonetic);
  recipe.capHeight = 21;  // the sources' own size: one source unit is one font unit
  return recipe;
}

ChrFont Build(const FontRecipe& recipe) {
  ChrFont font;
  std::string error;
  EXPECT_TRUE(buildChrFont(recipe, font, error)) << error;
  return font;
}

const ChrGlyph& Glyph(const ChrFont& font, int code) {
  return font.glyphs.at(static_cast<std::size_t>(code - font.firstChar));
}

TEST(HersheyFont, ReadsBoundsAndSplitsStrokesAtPenUps) {
  HersheyFont font;
  std::string error;
  ASSERT_TRUE(parseHersheyFont(" 2001  9MWRFRT RRYQZR[SZRY\n", "f", font, error)) << error;
  ASSERT_EQ(font.glyphs.size(), 1u);
  const HersheyGlyph& g = font.glyphs[0];
  EXPECT_EQ(g.left, -5);
  EXPECT_EQ(g.right, 5);
  ASSERT_EQ(g.strokes.size(), 2u);
  EXPECT_EQ(g.strokes[0].size(), 2u);
  EXPECT_EQ(g.strokes[0][1].y, 2);
  EXPECT_EQ(g.strokes[1].size(), 5u);
}

TEST(HersheyFont, ARecordMayContinueOnTheNextLine) {
  HersheyFont font;
  std::string error;
  ASSERT_TRUE(parseHersheyFont("12345  9MWRFRT RRYQZ\r\nR[SZRY\n12345  1JZ\n", "f", font, error))
      << error;
  ASSERT_EQ(font.glyphs.size(), 2u);
  EXPECT_EQ(font.glyphs[0].strokes[1].size(), 5u);
  EXPECT_TRUE(font.glyphs[1].strokes.empty());
}

TEST(HersheyFont, AMalformedRecordNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c :
       {Case{"12345  1JZ\n12345 x1JZ\n", "f:2: vertex count"},
        Case{"12345  4JZRF\n", "f:1: vertex count 4 does not match"},
        Case{"12345  0\n", "f:1: record shorter"},
        Case{"12345  1J\xC8\n", "f:1: coordinate character 200"}, Case{"\n\n", "f: no glyphs"}}) {
    SCOPED_TRACE(c.text);
    HersheyFont font;
    std::string error;
    EXPECT_FALSE(parseHersheyFont(c.text, "f", font, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ChrBuilder, CapitalsAreCapHeightTallOnTheBaselineAndAdvancesScaleWithThem) {
  FontRecipe recipe = Recipe();
  recipe.capHeight = 42;
  recipe.condense = 0.5;
  const ChrFont font = Build(recipe);
  EXPECT_EQ(font.firstChar, 32);
  EXPECT_EQ(font.glyphs.size(), 210u);
  EXPECT_EQ(font.capTop, 42);
  EXPECT_EQ(font.descender, -14);  // p reaches 7 units below the baseline
  const ChrGlyph& h = Glyph(font, 'H');
  EXPECT_EQ(h.width, 10);           // 10 units, doubled, halved
  ASSERT_EQ(h.strokes.size(), 4u);  // the stem and the dot
  EXPECT_EQ(h.strokes[0].op, StrokeOp::Move);
  EXPECT_EQ(h.strokes[0].dy, 42);
  EXPECT_EQ(h.strokes[1].op, StrokeOp::Draw);
  EXPECT_EQ(h.strokes[1].dy, 0);
  EXPECT_EQ(h.strokes[3].dx, 1);  // the dot of slot 40 at x 1, doubled, halved
}

TEST(ChrBuilder, AGlyphWithEmptyBoundsGetsItsStrokesExtentAndTwoUnitsEachSide) {
  const ChrFont font = Build(Recipe());
  const ChrGlyph& j = Glyph(font, 'J');
  EXPECT_EQ(j.width, 10);
  EXPECT_EQ(j.strokes[0].dx, 2);
  EXPECT_EQ(j.strokes[1].dx, 8);
}

TEST(ChrBuilder, PunctuationDrawnAboveTheBaselineIsLoweredOntoIt) {
  const ChrFont font = Build(Recipe());
  EXPECT_EQ(Glyph(font, '.').strokes[1].dy, 0);   // the stop's foot, 3 units up, comes down
  EXPECT_EQ(Glyph(font, ',').strokes[1].dy, -2);  // the comma's tail goes below
  EXPECT_EQ(Glyph(font, 'A').strokes[1].dy, 0);   // letters stay where they are
}

TEST(ChrBuilder, AnUpArrowAtTheCaretsPlaceBecomesItsWiderHeadAlone) {
  FontRecipe recipe = Recipe();
  const std::vector<Line> arrow = {{{-2, -6}, {0, -9}, {2, -6}},  // the narrow head
                                   {{-5, -3}, {0, -8}, {5, -3}},  // the wide head
                                   {{0, -8}, {0, 9}}};            // the stem
  const std::vector<Line> caret = {{{-8, 2}, {0, -3}, {8, 2}}, {{-8, 2}, {0, -2}, {8, 2}}};
  struct Case {
    std::vector<Line> source;
    std::vector<Stroke> expected;  // bounds -10..10 put x 0 at 10; y 0 is 9 units up
  };
  const Case cases[] = {
      {arrow, {{StrokeOp::Move, 5, 12}, {StrokeOp::Draw, 10, 17}, {StrokeOp::Draw, 15, 12}}},
      {caret,  // already a caret, doubled for weight: kept as it is
       {{StrokeOp::Move, 2, 7},
        {StrokeOp::Draw, 10, 12},
        {StrokeOp::Draw, 18, 7},
        {StrokeOp::Move, 2, 7},
        {StrokeOp::Draw, 10, 11},
        {StrokeOp::Draw, 18, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.size());
    recipe.latin = MakeFont(kLatin, {{'^', Record(-10, 10, c.source)}});
    const ChrFont font = Build(recipe);
    const std::vector<Stroke>& strokes = Glyph(font, '^').strokes;
    ASSERT_EQ(strokes.size(), c.expected.size());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(strokes[i].op, c.expected[i].op);
      EXPECT_EQ(strokes[i].dx, c.expected[i].dx);
      EXPECT_EQ(strokes[i].dy, c.expected[i].dy);
    }
  }
}

// The set and slot a built glyph came from, read off its last dot.
std::string SourceOf(const ChrGlyph& glyph) {
  if (glyph.strokes.size() < 2) return "none";
  const Stroke& dot = glyph.strokes.back();
  const bool phonetic = dot.dx > kPhonetic;
  const int slot = (21 - dot.dy) * 10 + dot.dx - 1 - (phonetic ? kPhonetic : kAlpha);
  return std::string(phonetic ? "phonetic " : "alpha ") + static_cast<char>(32 + slot);
}

TEST(ChrBuilder, EveryRussianLetterComesFromItsPlaceInTheCyrillicSets) {
  struct Case {
    int code;
    const char* source;
  };
  const Case cases[] = {
      {128, "alpha A"},    {133, "alpha F"},    {153, "alpha Z"},    {160, "alpha a"},
      {175, "alpha p"},    {224, "alpha q"},    {233, "alpha z"},    {154, "phonetic ]"},
      {155, "phonetic $"}, {156, "phonetic _"}, {157, "phonetic C"}, {158, "phonetic U"},
      {159, "phonetic ^"}, {234, "phonetic |"}, {235, "phonetic &"}, {236, "phonetic ~"},
      {238, "phonetic u"}, {239, "phonetic }"}, {'Q', "alpha Q"},  // Latin: own slot
  };
  const ChrFont font = Build(Recipe());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(SourceOf(Glyph(font, c.code)), c.source);
  }
}

TEST(ChrBuilder, LookalikeLettersAreDrawnWithTheFamilysLatinGlyphs) {
  constexpr int kOwnLatin = 15;  // the Latin family's dots stand right of the alphabetical set's
  FontRecipe recipe = Recipe();
  recipe.latin = MakeFont(kOwnLatin);
  struct Case {
    LatinLookalikes kind;
    int code;
    const char* source;
  };
  const Case cases[] = {
      {LatinLookalikes::None, 0x80, "alpha A"},    {LatinLookalikes::Upright, 0x80, "latin A"},
      {LatinLookalikes::Upright, 0x8D, "latin H"}, {LatinLookalikes::Upright, 0xE0, "latin p"},
      {LatinLookalikes::Upright, 0xE3, "latin y"}, {LatinLookalikes::Upright, 0xA8, "alpha i"},
      {LatinLookalikes::Upright, 0x81, "alpha B"}, {LatinLookalikes::Cursive, 0xA8, "latin u"},
      {LatinLookalikes::Cursive, 0xAF, "latin n"}, {LatinLookalikes::Cursive, 0xE2, "latin m"},
      {LatinLookalikes::Cursive, 0x8D, "latin H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " " << static_cast<int>(c.kind));
    recipe.lookalikes = c.kind;
    const ChrFont font = Build(recipe);
    const Stroke& dot = Glyph(font, c.code).strokes.back();
    const bool latin = dot.dx > kOwnLatin;
    const int slot = (21 - dot.dy) * 10 + dot.dx - 1 - (latin ? kOwnLatin : kAlpha);
    EXPECT_EQ(std::string(latin ? "latin " : "alpha ") + static_cast<char>(32 + slot), c.source);
  }
  recipe.lookalikes = LatinLookalikes::Cursive;
  const ChrFont font = Build(recipe);
  // Ё is E with a diaeresis, й is u with a breve; each mark a polyline of its own.
  EXPECT_EQ(Glyph(font, 0xF0).strokes.size(), Glyph(font, 'E').strokes.size() + 10);
  EXPECT_EQ(Glyph(font, 0xA9).strokes.size(), Glyph(font, 'u').strokes.size() + 6);
}

TEST(ChrBuilder, YoIsYeWithTwoDotsAndSmallEIsMirroredEsWithABar) {
  const ChrFont font = Build(Recipe());
  EXPECT_EQ(Glyph(font, 240).strokes.size(), Glyph(font, 133).strokes.size() + 10);
  const std::vector<Stroke> expected = {{StrokeOp::Move, 2, 12}, {StrokeOp::Draw, 8, 12},
                                        {StrokeOp::Draw, 8, 0},  {StrokeOp::Draw, 2, 0},
                                        {StrokeOp::Move, 4, 6},  {StrokeOp::Draw, 7, 6}};
  const std::vector<Stroke>& e = Glyph(font, 237).strokes;
  ASSERT_EQ(e.size(), expected.size());
  for (std::size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].op, expected[i].op);
    EXPECT_EQ(e[i].dx, expected[i].dx);
    EXPECT_EQ(e[i].dy, expected[i].dy);
  }
}

TEST(ChrBuilder, CodesThatAreNoLettersStayEmpty) {
  const ChrFont font = Build(Recipe());
  for (int code : {127, 176, 223}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Glyph(font, code).strokes.empty());
    EXPECT_EQ(Glyph(font, code).width, 0);
  }
}

TEST(ChrBuilder, FailsWithAReasonWhenASourceCannotBeMeasuredOrTheSizeOverflows) {
  FontRecipe noH = Recipe();
  noH.latin = MakeFont(kLatin, {{'H', Record(0, 10, {})}});
  FontRecipe huge = Recipe();
  huge.capHeight = 80;
  for (const auto& [recipe, message] :
       {std::pair{noH, "Latin font: no capital letter H"}, std::pair{huge, "outside -64..63"}}) {
    SCOPED_TRACE(message);
    ChrFont font;
    std::string error;
    EXPECT_FALSE(buildChrFont(recipe, font, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// Every Russian letter, every printable ASCII sign but the rarer ones, and the dash.
std::vector<int> GridCodes() {
  std::vector<int> codes;
  for (int code = 33; code < 127; ++code) {
    if (std::string_view("#$%&*<>@[\\]^`{|}~").find(static_cast<char>(code)) ==
        std::string_view::npos) {
      codes.push_back(code);
    }
  }
  for (int code = 128; code <= 241; ++code) {
    if (isCyrillicCode(code)) codes.push_back(code);
  }
  codes.push_back(0xC4);  // ─
  return codes;
}

TEST(SmallGrid, EveryGlyphIsDrawnWithinItsAdvanceAndTheLineHeight) {
  for (int code : GridCodes()) {
    SCOPED_TRACE(code);
    const std::optional<ChrGlyph> glyph = smallGridGlyph(code);
    ASSERT_TRUE(glyph.has_value());
    ASSERT_FALSE(glyph->strokes.empty());
    EXPECT_EQ(glyph->strokes.front().op, StrokeOp::Move);
    for (const Stroke& s : glyph->strokes) {
      EXPECT_GE(s.dx, 0);
      EXPECT_LT(s.dx, glyph->width);
      EXPECT_GE(s.dy, -2);  // the descender
      EXPECT_LE(s.dy, 9);   // two units above the capitals at most: Ё, Й
    }
  }
  EXPECT_EQ(GridCodes().size(), 66u + 77u + 1u);
  EXPECT_FALSE(smallGridGlyph('@').has_value());
  EXPECT_FALSE(smallGridGlyph(0xB0).has_value());  // a shade of the box-drawing block
}

TEST(SmallGrid, TheStyleTakesTheGridGlyphsAndTheRarerSignsFromTheSource) {
  FontRecipe recipe = Recipe();
  recipe.capHeight = kSmallGridCapHeight;
  recipe.cyrillicStyle = CyrillicStyle::SmallGrid;
  const ChrFont font = Build(recipe);
  for (int code : {0x80 /* А */, 0xAB /* л */, 0xF1 /* ё */, int{'n'}, int{'!'}, 0xC4 /* ─ */}) {
    SCOPED_TRACE(code);
    const ChrGlyph grid = *smallGridGlyph(code);
    const ChrGlyph& built = Glyph(font, code);
    EXPECT_EQ(built.width, grid.width);
    ASSERT_EQ(built.strokes.size(), grid.strokes.size());
    for (std::size_t i = 0; i < grid.strokes.size(); ++i) {
      EXPECT_EQ(built.strokes[i].dx, grid.strokes[i].dx);
      EXPECT_EQ(built.strokes[i].dy, grid.strokes[i].dy);
    }
  }
  EXPECT_EQ(Glyph(font, '@').strokes.front().dy, 7);  // the source's stem, scaled to 7

  recipe.capHeight = 25;
  ChrFont wrong;
  std::string error;
  EXPECT_FALSE(buildChrFont(recipe, wrong, error));
  EXPECT_NE(error.find("drawn for a cap height of 7"), std::string::npos) << error;
}

// Н as the serif Cyrillic sets draw it: doubled stems, serifs at their ends, a bar.
HersheyGlyph SerifEn() {
  HersheyGlyph g;
  g.left = -12;
  g.right = 12;
  g.strokes = {{{-7, -12}, {-7, 9}}, {{-6, -12}, {-6, 9}},    {{7, -12}, {7, 9}},
               {{8, -12}, {8, 9}},   {{-10, -12}, {-3, -12}}, {{4, -12}, {11, -12}},
               {{-10, 9}, {-3, 9}},  {{-6, -2}, {7, -2}},     {{-12, 12}, {12, 12}}};
  return g;
}

TEST(CyrillicStyles, SerifsAtStemEndsGoAndOtherBarsStay) {
  HersheyGlyph g = SerifEn();
  removeSerifs(g);
  ASSERT_EQ(g.strokes.size(), 6u);
  EXPECT_EQ(g.strokes[4][0].y, -2);   // the cross bar
  EXPECT_EQ(g.strokes[5][0].x, -12);  // a long bar that no stem ends inside
}

TEST(CyrillicStyles, SingleStrokesKeepOneOfEachDoubledStem) {
  HersheyGlyph g = SerifEn();
  removeSerifs(g);
  singleStrokes(g);
  ASSERT_EQ(g.strokes.size(), 4u);
  EXPECT_EQ(g.strokes[0][0].x, -7);
  EXPECT_EQ(g.strokes[1][0].x, 7);
}

TEST(CyrillicStyles, BeaksAreCutButTailsLeavingTheLetterStay) {
  HersheyGlyph g;
  g.strokes = {{{-9, -12}, {7, -12}, {7, -6}, {6, -12}},                  // Г's bar with a beak
               {{-9, 9}, {-10, 14}, {-10, 9}, {9, 9}, {9, 14}, {8, 9}}};  // д's feet
  removeSerifs(g);
  ASSERT_EQ(g.strokes.size(), 2u);
  EXPECT_EQ(g.strokes[0].size(), 2u);
  EXPECT_EQ(g.strokes[0][1].x, 7);
  EXPECT_EQ(g.strokes[1].size(), 6u);
}

TEST(CyrillicStyles, TriplexGivesEachDoubledStrokeAThirdOnItsInnerSide) {
  HersheyGlyph g = SerifEn();
  const std::size_t before = g.strokes.size();
  tripleStrokes(g);
  ASSERT_EQ(g.strokes.size(), before + 2);  // one for each doubled stem, none for bars
  const Line left = {{-5, -12}, {-5, 9}};
  const Line right = {{6, -12}, {6, 9}};
  for (const Line& third : {left, right}) {
    const bool found = std::any_of(g.strokes.begin() + before, g.strokes.end(), [&](const Line& l) {
      return l.size() == 2 && l[0].x == third[0].x && l[0].y == third[0].y &&
             l[1].x == third[1].x && l[1].y == third[1].y;
    });
    EXPECT_TRUE(found) << third[0].x;
  }
}

TEST(CyrillicStyles, TriplexMirrorsOnlyTheStrokeThatRunsBesideTheOther) {
  // The inner half of a bowl beside the whole closed bowl: the half is mirrored through
  // the bowl, never the bowl through the half.
  HersheyGlyph g;
  g.strokes = {{{0, -10}, {-6, -6}, {-6, 6}, {0, 10}, {6, 6}, {6, -6}, {0, -10}},
               {{0, -9}, {-5, -6}, {-5, 6}, {0, 9}}};
  tripleStrokes(g);
  ASSERT_EQ(g.strokes.size(), 3u);
  for (const HersheyPoint& p : g.strokes[2]) {
    EXPECT_LE(std::abs(p.x), 7) << p.x << "," << p.y;
    EXPECT_LE(std::abs(p.y), 11) << p.x << "," << p.y;
  }
}

TEST(CyrillicStyles, ARecipeStyleAppliesToTheRussianLettersOnly) {
  FontRecipe recipe = Recipe();
  std::string en = Record(-12, 12, SerifEn().strokes);
  recipe.cyrillicAlpha = AlphaSet({{'N', en}});
  recipe.latin = MakeFont(kLatin, {{'N', en}});
  struct Case {
    CyrillicStyle style;
    std::size_t moves;  // polylines of Н
  };
  for (const Case& c : {Case{CyrillicStyle::Serif, 9}, Case{CyrillicStyle::Sans, 6},
                        Case{CyrillicStyle::Single, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    recipe.cyrillicStyle = c.style;
    const ChrFont font = Build(recipe);
    std::size_t moves = 0;
    for (const Stroke& s : Glyph(font, 0x8D).strokes) moves += s.op == StrokeOp::Move;
    EXPECT_EQ(moves, c.moves);
    std::size_t latinMoves = 0;
    for (const Stroke& s : Glyph(font, 'N').strokes) latinMoves += s.op == StrokeOp::Move;
    EXPECT_EQ(latinMoves, 9u);
  }
}

}  // namespace
