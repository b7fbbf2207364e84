/*
 * Composes stroked font files in memory and prepares the machine on which they are loaded and
 * drawn. A test describes glyphs, ChrFile encodes them, and WriteHostFile puts the bytes into the
 * temporary directory that DosInit was given, where the loader finds them. Pixel and LitPixels
 * then read the drawing back from the EGA planes.
 */
#include "font_fixture.h"

#include <stdlib.h>

#include <fstream>

#include "dos/dos_drives.h"
#include "ega/ega.h"
#include "fonts/font_math.h"
#include "graph/graph.h"
#include "scenes/scenes_reset.h"

std::vector<std::uint8_t> ChrFile(const FixtureFont& font) {
  const auto count = static_cast<int>(font.glyphs.size());
  // Bytes 0..127: a text prefix; 128..143: the font header, of which the reader uses the
  // character count (129-130), the first character (132), capTop (136) and the
  // descender (138).
  std::vector<std::uint8_t> bytes(144, 0);
  const std::string prefix = "test font\x1A";
  std::copy(prefix.begin(), prefix.end(), bytes.begin());
  // Counted from byte 128: 16 header bytes, then two offset bytes and one width byte per
  // character. Three glyphs give 25, so their strokes begin at file byte 153.
  const int strokeStart = 16 + 3 * count;
  bytes[128] = '+';
  bytes[129] = static_cast<std::uint8_t>(count & 0xFF);
  bytes[130] = static_cast<std::uint8_t>(count >> 8);
  bytes[132] = static_cast<std::uint8_t>(font.firstChar);
  bytes[133] = static_cast<std::uint8_t>(strokeStart & 0xFF);
  bytes[134] = static_cast<std::uint8_t>(strokeStart >> 8);
  bytes[136] = static_cast<std::uint8_t>(font.capTop);
  bytes[138] = static_cast<std::uint8_t>(font.descender);
  // Each stroke: b1 = op bit 1 in bit 7, dx in bits 0..6; b2 = op bit 0 in bit 7, dy.
  std::vector<std::uint8_t> strokes;
  std::vector<int> offsets;
  for (const FixtureGlyph& g : font.glyphs) {
    offsets.push_back(static_cast<int>(strokes.size()));
    for (const FixtureStroke& s : g.strokes) {
      // The 7-bit mask keeps negative distances in two's complement, so -2 becomes 0x7E and the
      // range is -64..63. A draw of (0, 10), op 3, becomes 0x80 0x8A.
      strokes.push_back(static_cast<std::uint8_t>(((s.op >> 1) << 7) | (s.dx & 0x7F)));
      strokes.push_back(static_cast<std::uint8_t>(((s.op & 1) << 7) | (s.dy & 0x7F)));
    }
    // A pair with op 0 ends the glyph; a blank such as 'C' consists of this pair alone.
    strokes.push_back(0);
    strokes.push_back(0);
  }
  for (int offset : offsets) {
    bytes.push_back(static_cast<std::uint8_t>(offset & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(offset >> 8));
  }
  for (const FixtureGlyph& g : font.glyphs) bytes.push_back(static_cast<std::uint8_t>(g.width));
  bytes.insert(bytes.end(), strokes.begin(), strokes.end());
  return bytes;
}

FixtureFont TestFont() {
  FixtureFont font;
  font.glyphs = {{4, {{2, 0, 0}, {3, 0, 10}}}, {4, {{2, 0, 0}, {3, 3, 0}}}, {6, {}}};
  return font;
}

void FontTest::SetUp() {
  // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds the
  // real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "quintor-fonts-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  hostDir = pattern;
  ResetProgram();
  std::string error;
  ASSERT_TRUE(DosInit(hostDir.string(), hostDir.string(), &error)) << error;
  std::int16_t driver = EGA, mode = EGAHi;
  InitGraph(driver, mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  initFontTables();
}

void FontTest::TearDown() {
  ResetProgram();
  std::filesystem::remove_all(hostDir);
}

void FontTest::WriteHostFile(const std::string& name,
                             const std::vector<std::uint8_t>& bytes) const {
  // Replaces an existing file of that name. The stream closes on return, so a following loadFont
  // sees all the bytes.
  std::ofstream out(hostDir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void FontTest::RemoveHostFile(const std::string& name) const {
  std::filesystem::remove(hostDir / name);
}

int FontTest::Pixel(int x, int y) {
  // Eight pixels share a byte, the leftmost in bit 7: x = 10 is bit 5 of the row's second byte.
  // Plane p supplies bit p of the colour.
  const int offset = y * Ega::kBytesPerRow + x / 8;
  int color = 0;
  for (int p = 0; p < 4; ++p) color |= ((machine.ega().plane(p)[offset] >> (7 - x % 8)) & 1) << p;
  return color;
}

std::vector<std::string> FontTest::LitPixels(int x1, int y1, int x2, int y2) {
  std::vector<std::string> lit;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (Pixel(x, y) != 0) lit.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return lit;
}
