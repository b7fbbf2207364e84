// The EGA's latches, write modes and the composition of the visible picture.

#include <gtest/gtest.h>

#include "bios/bios.h"
#include "ega/ega.h"
#include "machine/machine.h"
#include "types/cp866.h"

namespace {

void graphicsController(Machine& m, std::uint8_t index, std::uint8_t value) {
  m.outb(0x3CE, index);
  m.outb(0x3CF, value);
}
void mapMask(Machine& m, std::uint8_t value) {
  m.outb(0x3C4, 2);
  m.outb(0x3C5, value);
}

TEST(Ega, ReadMapSelectPicksThePlaneAReadReturns) {
  Machine m;
  for (int p = 0; p < 4; ++p) m.ega().plane(p)[100] = static_cast<std::uint8_t>(0x10 + p);
  for (int p = 0; p < 4; ++p) {
    graphicsController(m, 4, static_cast<std::uint8_t>(p));
    EXPECT_EQ(m.peekb(0xA000, 100), 0x10 + p);
  }
}

TEST(Ega, WriteMode1CopiesAllFourPlanesThroughTheLatches) {
  Machine m;
  for (int p = 0; p < 4; ++p) m.ega().plane(p)[5] = static_cast<std::uint8_t>(0xA0 | p);
  graphicsController(m, 5, 1);
  m.peekb(0xA000, 5);
  m.pokeb(0xA800, 7, 0x00);  // the CPU byte is ignored
  for (int p = 0; p < 4; ++p) EXPECT_EQ(m.ega().plane(p)[0x8000 + 7], 0xA0 | p);
}

TEST(Ega, WriteMode0HonoursMapMaskAndBitMask) {
  Machine m;
  for (int p = 0; p < 4; ++p) m.ega().plane(p)[0] = 0xFF;
  m.peekb(0xA000, 0);              // latches = FF in every plane
  mapMask(m, 0b0101);              // planes 0 and 2
  graphicsController(m, 8, 0xF0);  // only the left four pixels take new data
  m.pokeb(0xA000, 0, 0x00);
  EXPECT_EQ(m.ega().plane(0)[0], 0x0F);
  EXPECT_EQ(m.ega().plane(1)[0], 0xFF);
  EXPECT_EQ(m.ega().plane(2)[0], 0x0F);
  EXPECT_EQ(m.ega().plane(3)[0], 0xFF);
}

TEST(Ega, ComposesTheVisiblePageThroughThePalette) {
  Machine m;
  m.bios().setVideoMode(0x10);
  m.ega().plane(0)[0x8000] = 0x80;  // page 1, pixel (0,0): colour 1
  m.ega().plane(3)[0] = 0x40;       // page 0, pixel (1,0): colour 8
  m.ega().setPaletteEntry(1, 63);
  Frame f;
  m.composeVisible(f);
  EXPECT_EQ(f.index[0], 0);
  EXPECT_EQ(f.index[1], 8);
  EXPECT_EQ(f.pixelRgb(1, 0), egaColorToRgb(56));
  m.ega().setVisiblePage(1);
  m.composeVisible(f);
  EXPECT_EQ(f.index[0], 1);
  EXPECT_EQ(f.pixelRgb(0, 0), 0xFFFFFFu);
}

TEST(Ega, EgaColourValuesMapToTheirRgb) {
  struct Case {
    std::uint8_t value;
    std::uint32_t rgb;
  };
  // rgbRGB: 20 = 010100b brown, 24 = 011000b secondary green and blue, 56 = all secondaries.
  for (const Case& c :
       {Case{0, 0x000000}, Case{1, 0x0000AA}, Case{20, 0xAA5500}, Case{24, 0x005555},
        Case{56, 0x555555}, Case{63, 0xFFFFFF}, Case{7, 0xAAAAAA}}) {
    SCOPED_TRACE(int(c.value));
    EXPECT_EQ(egaColorToRgb(c.value), c.rgb);
  }
}

TEST(TextMode, DrawsCellsWithTheFontAndAttributes) {
  Machine m;
  m.bios().setVideoMode(0x03);
  TextScreen& t = m.ega().text();
  t.charAt(0, 0) = static_cast<std::uint8_t>("Ж"_cp.view()[0]);
  t.attrAt(0, 0) = 0x1E;  // yellow on blue
  t.cursorHidden = true;
  Frame f;
  m.composeVisible(f);
  int yellow = 0, blue = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) (f.index[y * 640 + x] == 14 ? yellow : blue) += 1;
  EXPECT_GT(yellow, 10);
  EXPECT_EQ(yellow + blue, 8 * 14);
  EXPECT_EQ(f.index[14 * 640], 0);  // the next row is the cleared screen, black background
}

TEST(TextMode, BlinkingCharactersVanishInTheOffPhaseUnlessBlinkIsOff) {
  Machine m;
  m.bios().setVideoMode(0x03);
  TextScreen& t = m.ega().text();
  t.cursorHidden = true;
  t.charAt(1, 0) = 0xDB;  // full block
  t.attrAt(1, 0) = 0x8F;  // blinking white on black
  Frame on, off;
  m.ega().compose(on, true);
  m.ega().compose(off, false);
  EXPECT_EQ(on.index[8 + 5 * 640], 15);
  EXPECT_EQ(off.index[8 + 5 * 640], 0);
  m.bios().setBlink(false);  // bit 7 now means a bright background
  m.ega().compose(off, false);
  EXPECT_EQ(off.index[8 + 5 * 640], 15);
}

}  // namespace
