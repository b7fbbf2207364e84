// Reading a .CHR file from its bytes: the header fields, the tables, stroke decoding and
// the rejection of damaged files.

#include <gtest/gtest.h>

#include <functional>

#include "font_fixture.h"
#include "fonts/chr_format.h"

namespace {

// The fixture's three glyphs encode to 6, 6 and 2 stroke bytes, which gives the offsets 0, 6 and
// 12. The header values differ from the fixture defaults where a default could hide a field that
// was never read.
TEST(ChrFormat, ReadsTheHeaderTablesAndStrokesOfAFont) {
  FixtureFont fixture = TestFont();
  fixture.firstChar = 65;
  fixture.capTop = 30;
  fixture.descender = -7;
  ChrImage font;
  ASSERT_EQ(parseChr(ChrFile(fixture), font), ChrError::None);
  EXPECT_EQ(font.signature, '+');
  EXPECT_EQ(font.charCount, 3);
  EXPECT_EQ(font.firstChar, 65);
  // Counted from the header at 128, not from the file start: 16 header bytes, then two offset
  // bytes and one width byte per character. 128 + 25 is 153.
  EXPECT_EQ(font.strokeStart, 16 + 9);
  EXPECT_EQ(font.capTop, 30);
  EXPECT_EQ(font.descender, -7);
  EXPECT_EQ(font.offsets, (std::vector<std::uint16_t>{0, 6, 12}));
  EXPECT_EQ(font.widths, (std::vector<std::uint8_t>{4, 4, 6}));
  EXPECT_EQ(font.strokes.size(), 14u);  // two strokes and an end, twice; one end
  // The argument is an index into the tables, not a character code, so 0 means code 65 here. The
  // end pair is not returned, which leaves two strokes.
  const std::vector<Stroke> stem = charStrokes(font, 0);
  ASSERT_EQ(stem.size(), 2u);
  EXPECT_EQ(stem[1].op, StrokeOp::Draw);
  EXPECT_EQ(stem[1].dy, 10);
  EXPECT_TRUE(charStrokes(font, 2).empty());
  EXPECT_TRUE(charStrokes(font, 3).empty());  // past the table
}

// For 0xC0 0x3F the top bits 1 and 0 form operation 2, Move; the low seven bits 0x40 and 0x3F read
// as -64 and 63, the two ends of the range.
TEST(ChrFormat, StrokesCarryTheirOperationInBitSevenAndSignedSevenBitOffsets) {
  struct Case {
    std::uint8_t b1, b2;
    StrokeOp op;
    int dx, dy;
  };
  const Case cases[] = {
      {0x00, 0x00, StrokeOp::End, 0, 0},     {0x05, 0x80, StrokeOp::Skip, 5, 0},
      {0x83, 0x04, StrokeOp::Move, 3, 4},    {0x8A, 0x8C, StrokeOp::Draw, 10, 12},
      {0xFF, 0xFF, StrokeOp::Draw, -1, -1},  {0xC0, 0x3F, StrokeOp::Move, -64, 63},
      {0x7E, 0xC1, StrokeOp::Skip, -2, -63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.b1) << " " << int(c.b2));
    const Stroke s = decodeStroke(c.b1, c.b2);
    EXPECT_EQ(s.op, c.op);
    EXPECT_EQ(s.dx, c.dx);
    EXPECT_EQ(s.dy, c.dy);
  }
}

// Positions in the fixture file: header at 128, offsets at 144, widths at 150, strokes 153.
TEST(ChrFormat, RejectsDamagedFilesWithTheirReasonAndKeepsNothing) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    ChrError error;
  };
  // An untouched file has 167 bytes. Setting byte 130 to 1 makes the count 259, and first
  // character 254 with three characters would reach code 256. Cutting four bytes removes both the
  // end of B and the start of C, yet the unterminated strokes of B are reported, so characters are
  // checked in order. A last byte of 0x80 turns the final end pair into a Skip. The added zeros
  // are valid end pairs, so only the size is wrong.
  const Case cases[] = {
      {"empty", [](auto& f) { f.clear(); }, ChrError::NoHeader},
      {"cut inside the header", [](auto& f) { f.resize(140); }, ChrError::NoHeader},
      {"no characters", [](auto& f) { f[129] = f[130] = 0; }, ChrError::BadHeader},
      {"characters past 255", [](auto& f) { f[132] = 254; }, ChrError::BadHeader},
      {"count beyond the file", [](auto& f) { f[130] = 1; }, ChrError::BadHeader},
      {"cut inside the widths", [](auto& f) { f.resize(151); }, ChrError::TablesTruncated},
      {"count larger than the tables", [](auto& f) { f[129] = 60; }, ChrError::TablesTruncated},
      {"offset past the strokes", [](auto& f) { f[146] = 14; }, ChrError::OffsetOutOfRange},
      {"offset far out", [](auto& f) { f[147] = 0xFF; }, ChrError::OffsetOutOfRange},
      {"strokes cut short", [](auto& f) { f.resize(f.size() - 4); }, ChrError::StrokesUnterminated},
      {"last character cut off", [](auto& f) { f.resize(f.size() - 2); },
       ChrError::OffsetOutOfRange},
      {"end stroke lost", [](auto& f) { f.back() = 0x80; }, ChrError::StrokesUnterminated},
      {"too much stroke data", [](auto& f) { f.resize(f.size() + 0x10200, 0); },
       ChrError::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> file = ChrFile(TestFont());
    c.damage(file);
    ChrImage font;
    // A nonzero count beforehand shows that a failed parse clears the caller's image rather than
    // leaving it untouched.
    font.charCount = 99;
    EXPECT_EQ(parseChr(file, font), c.error);
    EXPECT_EQ(font.charCount, 0);
    EXPECT_TRUE(font.offsets.empty() && font.widths.empty() && font.strokes.empty());
    EXPECT_STRNE(chrErrorText(c.error), "unknown error");
  }
}

}  // namespace
