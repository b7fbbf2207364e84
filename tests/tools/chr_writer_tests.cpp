// The font file writer of quintor-chr: the byte layout it writes, stroke encoding read
// back by the program's reader, and the fonts it refuses.

#include <gtest/gtest.h>

#include "chr_writer.h"
#include "fonts/chr_format.h"

namespace {

// Checks the font writer from three sides: the exact bytes it puts out, the two-byte stroke code
// taken back through decodeStroke, and a whole file parsed again by parseChr. Tests that write a
// whole font begin with TwoGlyphs(), where 'x' is 5 wide with two strokes and 'y' is 3 wide with
// none, so a drawn and a blank glyph are both covered. The refusal test changes one thing in that
// font per case and looks for a piece of text in the error.
ChrFont TwoGlyphs() {
  ChrFont font;
  font.description = "two";
  font.firstChar = 'x';
  font.capTop = 7;
  font.descender = -2;
  font.glyphs = {{5, {{StrokeOp::Move, 0, 0}, {StrokeOp::Draw, 4, 7}}}, {3, {}}};
  return font;
}

TEST(ChrWriter, WritesThePrefixHeaderTablesAndStrokes) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(writeChr(TwoGlyphs(), bytes, error)) << error;
  // Prefix 128, header 16, two 2-byte offsets, two widths, three 2-byte codes for 'x' and one for
  // the blank: 158 bytes.
  ASSERT_EQ(bytes.size(), 128u + 16 + 2 * 2 + 2 + 6 + 2);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "two\x1A");
  EXPECT_EQ(bytes[4], 0);
  const std::vector<std::uint8_t> header(bytes.begin() + 128, bytes.begin() + 144);
  const std::vector<std::uint8_t> expectedHeader = {
      '+',  2,   0,  // signature, character count
      0,    'x',     // reserved, first character
      22,   0,       // the stroke data starts 16 + 3 * 2 bytes into the header
      0,    7,   0,  // scan flag, capTop, baseline
      0xFE,          // descender -2
      0,    0,   0, 0, 0};
  EXPECT_EQ(header, expectedHeader);
  const std::vector<std::uint8_t> rest(bytes.begin() + 144, bytes.end());
  const std::vector<std::uint8_t> expectedRest = {0,    0,    6,    0,  // offsets
                                                  5,    3,              // widths
                                                  0x80, 0x00, 0x84, 0x87,
                                                  0x00, 0x00,   // move (0, 0), draw (4, 7), end
                                                  0x00, 0x00};  // the blank: just the end
  EXPECT_EQ(rest, expectedRest);
}

TEST(ChrWriter, EveryOffsetOfEveryOperationReadsBackUnchanged) {
  for (StrokeOp op : {StrokeOp::End, StrokeOp::Skip, StrokeOp::Move, StrokeOp::Draw}) {
    for (int v = -64; v <= 63; ++v) {
      SCOPED_TRACE(::testing::Message() << int(op) << " " << v);
      std::uint8_t b1 = 0, b2 = 0;
      // While dx climbs from -64 to 63, dy falls from 63 to -64, so both cover the full range.
      // They are never equal, so swapped offsets would show.
      encodeStroke({op, static_cast<std::int8_t>(v), static_cast<std::int8_t>(-1 - v)}, b1, b2);
      const Stroke s = decodeStroke(b1, b2);
      ASSERT_EQ(s.op, op);
      ASSERT_EQ(s.dx, v);
      ASSERT_EQ(s.dy, -1 - v);
    }
  }
}

TEST(ChrWriter, AWrittenFontIsReadBackByTheProgramsReader) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(writeChr(TwoGlyphs(), bytes, error));
  ChrImage font;
  ASSERT_EQ(parseChr(bytes, font), ChrError::None);
  EXPECT_EQ(font.charCount, 2);
  EXPECT_EQ(font.capTop, 7);
  EXPECT_EQ(font.descender, -2);
  EXPECT_EQ(charStrokes(font, 0).size(), 2u);
}

TEST(ChrWriter, RefusesFontsTheFormatCannotHold) {
  struct Case {
    const char* what;
    void (*change)(ChrFont&);
    const char* error;
  };
  // The base font starts at 'x', code 120, so a bad glyph 0 is reported as 120 and glyph 1 as 121.
  // Two glyphs from 255 would need code 256; 64 and -65 lie one step outside the offset range.
  const Case cases[] = {
      {"no glyphs", [](ChrFont& f) { f.glyphs.clear(); }, "1 to 256 characters"},
      {"past code 255", [](ChrFont& f) { f.firstChar = 255; }, "1 to 256 characters"},
      {"offset 64", [](ChrFont& f) { f.glyphs[0].strokes[1].dx = 64; }, "character 120"},
      {"offset -65",
       [](ChrFont& f) {
         f.glyphs[1].strokes = {{StrokeOp::Move, 0, -65}};
       },
       "character 121"},
      {"long description", [](ChrFont& f) { f.description.assign(127, 'd'); }, "description"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChrFont font = TwoGlyphs();
    c.change(font);
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(writeChr(font, bytes, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
