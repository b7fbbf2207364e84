// The published pictures: every pixel as the planes give it, bit by bit, and the rows
// marked as changed covering every difference and nothing but the rows that changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ega/ega.h"
#include "ega/frame_composer.h"

namespace {

// Pixel (x, y) of the visible graphics page, one bit of each plane at a time.
std::uint8_t PlanarPixel(const Ega& ega, int x, int y) {
  const int at = Ega::kPageOffset[ega.visiblePage()] + y * Ega::kBytesPerRow + x / 8;
  std::uint8_t index = 0;
  for (int p = 0; p < 4; ++p) index |= ((ega.plane(p)[at] >> (7 - x % 8)) & 1) << p;
  return index;
}

int WrongPixels(const Ega& ega, const Frame& picture) {
  int wrong = 0;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      wrong += picture.index[y * Frame::kWidth + x] != PlanarPixel(ega, x, y);
  return wrong;
}

void FillRandom(Ega& ega, std::uint32_t seed) {
  std::mt19937 random(seed);
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < Ega::kPlaneBytes; ++i)
      ega.plane(p)[i] = static_cast<std::uint8_t>(random());
}

// The first and one past the last row marked as changed; 0 and 0 when none is.
std::pair<int, int> Band(const Frame& picture) {
  int top = -1, bottom = 0;
  for (int y = 0; y < Frame::kHeight; ++y) {
    if (!picture.changedRows[y]) continue;
    if (top < 0) top = y;
    bottom = y + 1;
  }
  return {std::max(top, 0), bottom};
}

class FrameComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ega.setMode(Ega::Mode::Graphics640x350);
    FillRandom(ega, 7);
  }
  Ega ega;
  FrameComposer composer;
};

TEST_F(FrameComposerTest, EveryPixelIsThePlanesBitsOfBothPages) {
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    ega.setVisiblePage(page);
    Frame whole;
    ega.compose(whole, true);
    EXPECT_EQ(WrongPixels(ega, whole), 0);
    EXPECT_EQ(WrongPixels(ega, composer.compose(ega, true)), 0);
    EXPECT_EQ(Band(composer.compose(ega, true)), (std::pair{0, 0}));
  }
}

TEST_F(FrameComposerTest, OnlyTheRowsWhosePlaneBytesChangedAreMarkedAndComposed) {
  composer.compose(ega, true);
  struct Change {
    int plane;
    int offset;
    std::pair<int, int> band;
  };
  const Change cases[] = {
      {0, 0, {0, 1}},                  // the first byte of the page
      {3, 349 * 80 + 79, {349, 350}},  // the last one
      {2, 100 * 80 + 40, {100, 101}},  // one plane of one byte
      {1, 0x8000 + 50 * 80, {0, 0}},   // the hidden page
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.offset);
    ega.plane(c.plane)[c.offset] ^= 0x81;
    const Frame& picture = composer.compose(ega, true);
    EXPECT_EQ(Band(picture), c.band);
    EXPECT_EQ(WrongPixels(ega, picture), 0);
  }
  ega.plane(0)[10 * 80] ^= 1;
  ega.plane(0)[20 * 80] ^= 1;
  const Frame& two = composer.compose(ega, true);
  EXPECT_EQ(two.changedRows.count(), 2u);  // the rows between did not change
  EXPECT_TRUE(two.changedRows[10] && two.changedRows[20]);
}

TEST_F(FrameComposerTest, ANewPaletteModeOrPageMarksEveryRow) {
  composer.compose(ega, true);
  ega.setPaletteEntry(3, 0x3F);
  const Frame& recoloured = composer.compose(ega, true);
  EXPECT_EQ(Band(recoloured), (std::pair{0, 350}));
  EXPECT_EQ(recoloured.rgb[3], 0xFFFFFFu);
  ega.setVisiblePage(1);
  EXPECT_EQ(Band(composer.compose(ega, true)), (std::pair{0, 350}));
  EXPECT_EQ(WrongPixels(ega, composer.compose(ega, true)), 0);
  ega.setMode(Ega::Mode::Text80x25);
  EXPECT_EQ(Band(composer.compose(ega, true)), (std::pair{0, 350}));
}

// The rows marked lie within the cell's 14 rows and hold some of them.
::testing::AssertionResult WithinCellRow(const Frame& picture, int cellRow) {
  const auto [top, bottom] = Band(picture);
  if (top < bottom && top >= cellRow * 14 && bottom <= (cellRow + 1) * 14)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rows " << top << ".." << bottom;
}

TEST_F(FrameComposerTest, TextScreenRowsAreMarkedByThePixelsThatChanged) {
  ega.setMode(Ega::Mode::Text80x25);
  ega.text().cursorHidden = true;
  composer.compose(ega, true);
  ega.text().charAt(5, 2) = 'A';
  const Frame& picture = composer.compose(ega, true);
  EXPECT_TRUE(WithinCellRow(picture, 2));
  Frame whole;
  ega.compose(whole, true);
  EXPECT_EQ(picture.index, whole.index);
  // A blinking cell changes only its own rows between the phases.
  ega.text().attrAt(0, 24) = 0x87;
  ega.text().charAt(0, 24) = 'B';
  composer.compose(ega, true);
  EXPECT_TRUE(WithinCellRow(composer.compose(ega, false), 24));
}

}  // namespace
