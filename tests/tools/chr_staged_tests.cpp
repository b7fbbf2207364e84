// The nine stroked fonts the build stages, read back with the program's reader, and the
// quintor-chr command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fonts/chr_format.h"
#include "support/run_program.h"

namespace {

// One parameter of the StagedFonts suite: a file name under StageDir() and the cap height its
// header must state. The suite's naming function copies four characters from the name, so it must
// be at least that long.
struct StagedFont {
  const char* file;
  int capTop;
};
// The first four letters of each file become a test name, so they must differ from row to row.
// LITT alone has a cap height of 7, which is why the limits in the tests are worked out from
// capTop and not written as fixed numbers.
constexpr StagedFont kStaged[] = {{"TRIP.CHR", 25}, {"LITT.CHR", 7},  {"SANS.CHR", 25},
                                  {"GOTH.CHR", 25}, {"SCRI.CHR", 25}, {"SIMP.CHR", 25},
                                  {"TSCR.CHR", 25}, {"LCOM.CHR", 25}, {"EURO.CHR", 25}};

// A file that cannot be opened gives an empty vector and no error here; the failure shows up where
// the bytes are parsed or compared.
std::vector<std::uint8_t> ReadStaged(const std::string& file) {
  std::ifstream in(StageDir() + "/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every character the lecture writes: printable ASCII and the Russian letters of CP866.
std::vector<int> NeededCodes() {
  // 33..126 gives 94 codes, 128..175 gives 48 and 224..241 gives 18, 160 in all. The blank, 32, is
  // left out because it has an advance but no strokes, and
  // EveryNeededCharacterHasStrokesAndAnAdvance checks it apart.
  std::vector<int> codes;
  for (int c = 33; c <= 126; ++c) codes.push_back(c);
  // CP866 splits the Russian alphabet: the capitals and the small letters а to п lie here, р to я
  // and Ё ё from 224 on, with box-drawing characters between them.
  for (int c = 128; c <= 175; ++c) codes.push_back(c);
  for (int c = 224; c <= 241; ++c) codes.push_back(c);
  return codes;
}

std::vector<int> RussianCodes() {
  std::vector<int> codes;
  // Filtering NeededCodes() keeps the two lists in step when a range changes. It leaves 48 + 18 =
  // 66 codes, the 32 capitals, the 32 small letters and Ё ё.
  for (int code : NeededCodes()) {
    if (code >= 128) codes.push_back(code);
  }
  return codes;
}

// The top of a character's strokes, in font units above the baseline.
int Top(const ChrImage& font, int code) {
  // The start value is also the answer for a character without strokes, far enough from a cap
  // height that CapitalsReachTheCapTop fails on an empty letter.
  int top = -100;
  // charStrokes takes an index counted from firstChar, not a character code: H is 72, so with
  // firstChar 32 its index is 40.
  for (const Stroke& s : charStrokes(font, static_cast<std::size_t>(code - font.firstChar))) {
    top = std::max<int>(top, s.dy);
  }
  return top;
}

class StagedFonts : public ::testing::TestWithParam<StagedFont> {
 protected:
  // An ASSERT that fails in SetUp keeps the test body from running, so the tests below can take
  // font as parsed.
  void SetUp() override { ASSERT_EQ(parseChr(ReadStaged(GetParam().file), font), ChrError::None); }
  ChrImage font;
};

TEST_P(StagedFonts, HeaderCoversBlankToSmallYo) {
  EXPECT_EQ(font.firstChar, 32);
  // Both ends count: 241 - 32 + 1 = 210.
  EXPECT_EQ(font.charCount, 210);  // 32 .. 241 (ё)
  EXPECT_EQ(font.capTop, GetParam().capTop);
  EXPECT_LT(font.descender, 0);
  // The descender may reach six tenths of the cap height below the baseline. In whole numbers that
  // is -15 for a cap height of 25, and -42 / 10 = -4 for 7.
  EXPECT_GE(font.descender, -GetParam().capTop * 6 / 10);
  // The strokes follow the 16 header bytes and the tables, which take three bytes for each
  // character: 16 + 630 = 646.
  EXPECT_EQ(font.strokeStart, 16 + 3 * 210);
}

TEST_P(StagedFonts, EveryNeededCharacterHasStrokesAndAnAdvance) {
  for (int code : NeededCodes()) {
    SCOPED_TRACE(code);
    const std::vector<Stroke> strokes = charStrokes(font, static_cast<std::size_t>(code - 32));
    // This has to stop the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes.front().op, StrokeOp::Move);  // never a line from the last character
    for (const Stroke& s : strokes) EXPECT_TRUE(s.op == StrokeOp::Move || s.op == StrokeOp::Draw);
    EXPECT_GT(font.widths[static_cast<std::size_t>(code - 32)], 0);
  }
  EXPECT_TRUE(charStrokes(font, 0).empty());  // the blank
  EXPECT_GT(font.widths[0], 0);
  // 176 and 223 are the ends of the box-drawing block and 200 lies inside it. The dash ─, which
  // the small font does draw, is not among the samples.
  for (int code : {127, 176, 200, 223}) {  // DEL and the box-drawing block: nothing
    SCOPED_TRACE(code);
    EXPECT_TRUE(charStrokes(font, static_cast<std::size_t>(code - 32)).empty());
    EXPECT_EQ(font.widths[static_cast<std::size_t>(code - 32)], 0);
  }
}

TEST_P(StagedFonts, CapitalsReachTheCapTop) {
  for (int code : {int{'H'}, int{'E'}, 0x8D /* Н */, 0x92 /* Т */}) {
    SCOPED_TRACE(code);
    // With a cap height of 25 a top of 24, 25 or 26 passes.
    EXPECT_NEAR(Top(font, code), font.capTop, 1);
  }
}

TEST_P(StagedFonts, NoTwoRussianLettersLookAlike) {
  // Holds the strokes of each Russian letter met so far. insert() reports false in its second
  // member when the same bytes are already there, which means two letters are drawn alike.
  std::set<std::vector<std::uint8_t>> seen;
  for (int code : NeededCodes()) {
    // Latin characters stay out of the set, since a Russian letter may share its drawing with a
    // Latin one, as А does with A in several families.
    if (code < 128) continue;
    SCOPED_TRACE(code);
    std::vector<std::uint8_t> key;
    for (const Stroke& s : charStrokes(font, static_cast<std::size_t>(code - 32))) {
      // The op goes in with the offsets, so a move and a line to the same point differ. Negative
      // offsets wrap, -1 to 255, which still keeps them apart. The advance is left out: two
      // letters that differ in width alone count as alike.
      key.insert(key.end(), {static_cast<std::uint8_t>(s.op), static_cast<std::uint8_t>(s.dx),
                             static_cast<std::uint8_t>(s.dy)});
    }
    EXPECT_TRUE(seen.insert(key).second);
  }
}

// The keyboard scene writes ^ on a key cap: it must be a caret high up, not an up arrow.
TEST_P(StagedFonts, TheCaretIsAChevronHighAboveTheBaseline) {
  const std::vector<Stroke> strokes = charStrokes(font, '^' - 32);
  ASSERT_FALSE(strokes.empty());
  std::vector<std::vector<Stroke>> lines;
  for (const Stroke& s : strokes) {
    // Each move opens a new line, so a font that draws the caret with several parallel strokes
    // gives several chevrons, and each is checked by itself. The first stroke has to be a move, or
    // back() below would be called on an empty vector.
    if (s.op == StrokeOp::Move) lines.emplace_back();
    lines.back().push_back(s);
  }
  for (const std::vector<Stroke>& line : lines) {
    // A move and two draws. It must be an ASSERT, as the next line reads elements 0 to 2.
    ASSERT_EQ(line.size(), 3u) << "a chevron is two strokes from a move";
    const Stroke &left = line[0], &apex = line[1], &right = line[2];
    EXPECT_LT(left.dx, apex.dx);
    EXPECT_LT(apex.dx, right.dx);
    EXPECT_GT(apex.dy, left.dy);
    EXPECT_GT(apex.dy, right.dy);
    // Whole-number division: with a cap height of 25 the limit is 6, so both feet must be at 7 or
    // higher; with 7 the limit is 1 and the feet start at 2.
    EXPECT_GT(std::min(left.dy, right.dy), font.capTop / 4) << "it stands on nothing";
  }
}

// Cutting the name to four characters drops ".CHR", because a test name may not contain a dot.
INSTANTIATE_TEST_SUITE_P(Stage, StagedFonts, ::testing::ValuesIn(kStaged),
                         [](const auto& p) { return std::string(p.param.file, 4); });

TEST(SmallFont, ACaptionLineAtScaleOnePointTwoIsTenToTwelvePixels) {
  ChrImage font;
  ASSERT_EQ(parseChr(ReadStaged("LITT.CHR"), font), ChrError::None);
  // The whole units that pass are 9 (10.8 pixels) and 10 (12.0); 8 gives 9.6 and 11 gives 13.2.
  // With a cap height of 7 the descender must therefore be -2 or -3.
  const double height = (font.capTop - font.descender) * 1.2;
  EXPECT_GE(height, 10);
  EXPECT_LE(height, 12.5);
}

ChrImage ReadFont(const std::string& file) {
  ChrImage font;
  // ASSERT_EQ works only in functions that return void, so a font that fails to parse is reported
  // here and still returned to the caller.
  EXPECT_EQ(parseChr(ReadStaged(file), font), ChrError::None) << file;
  return font;
}

// A character's strokes as bytes, to compare characters within and across fonts.
std::vector<int> Drawing(const ChrImage& font, int code) {
  // The advance comes first, so two characters are equal only if their widths match as well as
  // their strokes.
  std::vector<int> drawing = {font.widths[static_cast<std::size_t>(code - font.firstChar)]};
  for (const Stroke& s : charStrokes(font, static_cast<std::size_t>(code - font.firstChar))) {
    drawing.insert(drawing.end(), {static_cast<int>(s.op), s.dx, s.dy});
  }
  return drawing;
}

// Russian letters printed like Latin ones, and the script families' cursive matches.
constexpr std::pair<int, char> kUprightLookalikes[] = {
    {0x80, 'A'}, {0x82, 'B'}, {0x85, 'E'}, {0x8A, 'K'}, {0x8C, 'M'}, {0x8D, 'H'},
    {0x8E, 'O'}, {0x90, 'P'}, {0x91, 'C'}, {0x92, 'T'}, {0x95, 'X'}, {0xA0, 'a'},
    {0xA5, 'e'}, {0xAE, 'o'}, {0xE0, 'p'}, {0xE1, 'c'}, {0xE3, 'y'}, {0xE5, 'x'}};
// In handwriting и looks like u, п like n and т like m, so these pairs hold for the script fonts
// alone.
constexpr std::pair<int, char> kCursiveLookalikes[] = {{0xA8, 'u'}, {0xAF, 'n'}, {0xE2, 'm'}};

TEST(StagedManners, FamiliesOfTheirOwnMannerDrawRussianLookalikesWithTheirLatinLetters) {
  struct Case {
    const char* file;
    bool cursive;
  };
  for (const Case& c : {Case{"TRIP.CHR", false}, Case{"GOTH.CHR", false}, Case{"SANS.CHR", false},
                        Case{"EURO.CHR", false}, Case{"SCRI.CHR", true}, Case{"TSCR.CHR", true}}) {
    SCOPED_TRACE(c.file);
    const ChrImage font = ReadFont(c.file);
    std::vector<std::pair<int, char>> pairs(std::begin(kUprightLookalikes),
                                            std::end(kUprightLookalikes));
    // The script fonts must pass the 18 upright pairs too, 21 in all.
    if (c.cursive)
      pairs.insert(pairs.end(), std::begin(kCursiveLookalikes), std::end(kCursiveLookalikes));
    for (const auto& [russian, latin] : pairs) {
      SCOPED_TRACE(latin);
      EXPECT_EQ(Drawing(font, russian), Drawing(font, latin));
    }
  }
}

TEST(StagedManners, BlackletterTriplexAndTheComplexRomanEachHaveTheirOwnRussianLetters) {
  const ChrImage goth = ReadFont("GOTH.CHR"), trip = ReadFont("TRIP.CHR"),
                 lcom = ReadFont("LCOM.CHR");
  for (int code : RussianCodes()) {
    SCOPED_TRACE(code);
    // The triplex weight sets both apart from the complex roman in every letter.
    EXPECT_NE(Drawing(goth, code), Drawing(lcom, code));
    EXPECT_NE(Drawing(trip, code), Drawing(lcom, code));
  }
  // Between GOTH and TRIP these 18 letters alone are compared; the test does not demand a
  // difference in the others.
  for (const auto& [russian, latin] : kUprightLookalikes) {
    SCOPED_TRACE(latin);
    EXPECT_NE(Drawing(goth, russian), Drawing(trip, russian));  // blackletter against roman
  }
}

// The long upright strokes of a character: its stems, one line for each stroke of weight.
int Stems(const ChrImage& font, int code) {
  int stems = 0;
  // The pen position before the current stroke. A character opens with a move, so the zero start
  // is replaced before a line is measured.
  Stroke from{};
  for (const Stroke& s : charStrokes(font, static_cast<std::size_t>(code - font.firstChar))) {
    // A stem keeps its x and covers at least two thirds of the cap height, up or down. The
    // fraction is multiplied out to avoid rounding: for 25 the stroke needs 17 units (51 >= 50),
    // for 7 it needs 5 (15 >= 14).
    if (s.op == StrokeOp::Draw && s.dx == from.dx &&
        std::abs(s.dy - from.dy) * 3 >= font.capTop * 2) {
      ++stems;
    }
    // Moves update the position too; otherwise a line would be measured from the end of the one
    // before it.
    from = s;
  }
  return stems;
}

TEST(StagedManners, RussianStemsHaveTheWeightOfTheFamilysLatinStems) {
  struct Case {
    const char* file;
    int stems;  // of П: two stems of one, two or three strokes
  };
  for (const Case& c :
       {Case{"TRIP.CHR", 6}, Case{"GOTH.CHR", 6}, Case{"LCOM.CHR", 4}, Case{"SANS.CHR", 4},
        Case{"EURO.CHR", 4}, Case{"SIMP.CHR", 2}, Case{"LITT.CHR", 2}}) {
    SCOPED_TRACE(c.file);
    const ChrImage font = ReadFont(c.file);
    EXPECT_EQ(Stems(font, 0x8F), c.stems);
    // Blackletter H has no straight stems; GOTH takes the triplex weight.
    if (std::string(c.file) != "GOTH.CHR") {
      EXPECT_EQ(Stems(font, 'H'), c.stems);
    }
  }
}

class ChrTool : public ::testing::Test {
 protected:
  void SetUp() override { dir = MakeTempDir("chr"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The tool runs with the temporary directory as its working directory, so plain names in args,
  // such as CUT.CHR and OUT.CHR, mean files in dir.
  ProgramRun Run(const std::vector<std::string>& args) {
    return RunProgram(StageDir() + "/quintor-chr", args, dir);
  }
  std::string dir;
};

// The 161 is made up of the 160 codes of NeededCodes() and the dash; the blank has no strokes and
// does not count.
TEST_F(ChrTool, InfoShowsTheHeaderAndHowManyCharactersHaveStrokes) {
  const ProgramRun run = Run({"info", StageDir() + "/LITT.CHR"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // 159 letters and signs of ASCII and CP866, and the small font's dash ─.
  for (const char* line : {"charCount:   210", "firstChar:   32", "capTop:      7",
                           "characters with strokes: 161 of 210"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
}

TEST_F(ChrTool, InfoNamesTheFileAndTheDamageOfATruncatedFont) {
  std::vector<std::uint8_t> bytes = ReadStaged("TRIP.CHR");
  bytes.resize(128 + 16 + 3 * 210 + 10);  // the blank's end stroke, then part of "!"
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the tool starts.
  std::ofstream(dir + "/CUT.CHR", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const ProgramRun run = Run({"info", "CUT.CHR"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("CUT.CHR: strokes without an end stroke"), std::string::npos) << run.err;
}

TEST_F(ChrTool, OddCommandLinesGetAReasonAndAFailingExitCode) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  // Exit code 2 goes with the usage text, for a missing or unknown command. Code 1 is for a known
  // command that cannot do its work, and its message names the option or file. In the last row
  // none of the three inputs exists and the first is the one reported.
  const Case cases[] = {
      {{}, 2, "usage:"},
      {{"frobnicate"}, 2, "usage:"},
      {{"info", "nosuch.chr"}, 1, "nosuch.chr: cannot be opened"},
      {{"build", "OUT.CHR", "--name", "X"}, 1, "missing --latin"},
      {{"build", "OUT.CHR", "--size", "3"}, 1, "unknown option --size"},
      {{"build", "OUT.CHR", "--name"}, 1, "--name needs a value"},
      {{"build", "OUT.CHR", "--name", "X", "--latin", "a.jhf", "--cyrillic-alpha", "b.jhf",
        "--cyrillic-phonetic", "c.jhf"},
       1,
       "a.jhf: cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A build that fails must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir + "/OUT.CHR"));
  }
}

}  // namespace
