// Image blocks: sizes, the planar layout, the five put modes and clipping.

#include <string>
#include <vector>

#include "graph_fixture.h"

namespace {

using GraphImagesTest = GraphTest;

TEST_F(GraphImagesTest, ImageSize) {
  struct Case {
    int x1, y1, x2, y2;
    unsigned expected;
  };
  const Case cases[] = {
      {0, 0, 639, 349, 0},              // a full screen does not fit in 65535 bytes
      {0, 0, 639, 174, 4 + 175 * 320},  // half a screen does
      {0, 0, 0, 0, 8},
      {0, 0, 7, 0, 8},
      {0, 0, 8, 0, 12},
      {3, 5, 14, 21, 4 + 17 * 8},  // a pointer sprite block, 12 x 17
      {14, 21, 3, 5, 4 + 17 * 8},  // corners in either order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) +
                 "," + std::to_string(c.y2));
    EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.expected);
  }
  EXPECT_EQ(GraphResult(), grError) << "after the block that does not fit";
}

TEST_F(GraphImagesTest, GetImageLayout) {
  // A 10 x 2 block at (4, 3): row 0 has colour 1 at 0, colour 6 at 5 and colour 8 at 9;
  // row 1 is all colour 15. The pixel just right of the block must not leak in.
  setPixel(4, 3, 1);
  setPixel(9, 3, 6);
  setPixel(13, 3, 8);
  for (int x = 4; x <= 13; ++x) setPixel(x, 4, 15);
  setPixel(14, 3, 15);
  setPixel(14, 4, 15);
  const std::vector<std::uint8_t> expected = {
      0x09, 0x00, 0x01, 0x00,                          // width - 1, height - 1
      0x80, 0x00,                                      // row 0, plane 0
      0x04, 0x00,                                      // plane 1
      0x04, 0x00,                                      // plane 2
      0x00, 0x40,                                      // plane 3
      0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0,  // row 1, planes 0..3
  };
  ASSERT_EQ(ImageSize(4, 3, 13, 4), expected.size());
  std::vector<std::uint8_t> block(expected.size() + 4, 0xEE);
  GetImage(4, 3, 13, 4, block.data());
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 20), expected);
  EXPECT_EQ(block[20], 0xEE) << "nothing written past the block";
}

TEST_F(GraphImagesTest, PutModes) {
  struct Case {
    int mode;
    int expected;  // for image colour 6 over screen colour 10
  };
  const Case cases[] = {{CopyPut, 6}, {XORPut, 12}, {OrPut, 14}, {AndPut, 2}, {NotPut, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("put mode " + std::to_string(c.mode));
    paintPage(6);
    std::vector<std::uint8_t> block(ImageSize(0, 0, 4, 2));
    GetImage(0, 0, 4, 2, block.data());
    paintPage(10);
    PutImage(13, 21, block.data(), c.mode);
    EXPECT_EQ(count(13, 21, 17, 23, c.expected), 15);
    EXPECT_EQ(strayOutside(13, 21, 17, 23, 10), 0);
  }
  PutImage(0, 0, nullptr, 5);
  EXPECT_EQ(GraphResult(), grError);
}

TEST_F(GraphImagesTest, SpriteMaskThenImage) {
  // AND mask: 0 where the sprite is, 15 where it is transparent; XOR image: 15 where white.
  for (int x = 4; x < 8; ++x) setPixel(x, 0, 15);
  for (int x = 0; x < 2; ++x) setPixel(x, 1, 15);
  std::vector<std::uint8_t> mask(ImageSize(0, 0, 7, 0)), image(ImageSize(0, 1, 7, 1));
  GetImage(0, 0, 7, 0, mask.data());
  GetImage(0, 1, 7, 1, image.data());
  paintPage(5);
  PutImage(101, 50, mask.data(), AndPut);
  PutImage(101, 50, image.data(), XORPut);
  const int expected[8] = {15, 15, 0, 0, 5, 5, 5, 5};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(101 + x, 50), expected[x]) << x;
  EXPECT_EQ(strayOutside(101, 50, 108, 50, 5), 0);
}

TEST_F(GraphImagesTest, GetAndPutRoundTripAtAnyAlignment) {
  paintPage(0, 99);
  std::vector<std::uint8_t> block(ImageSize(3, 5, 14, 21));
  GetImage(3, 5, 14, 21, block.data());
  std::vector<int> source;
  for (int y = 5; y <= 21; ++y)
    for (int x = 3; x <= 14; ++x) source.push_back(pixel(x, y));
  SetActivePage(1);
  for (int dx : {0, 1, 5, 7, 8, 13}) {
    SCOPED_TRACE(dx);
    PutImage(200 + dx, 100, block.data(), CopyPut);
    std::size_t i = 0;
    for (int y = 100; y <= 116; ++y)
      for (int x = 200 + dx; x <= 211 + dx; ++x)
        ASSERT_EQ(pixel(x, y, 1), source[i++]) << x << "," << y;
  }
}

TEST_F(GraphImagesTest, PutImageClipsAtEveryViewportEdge) {
  // A 20 x 20 block whose pixel (i, j) has colour (i + j) mod 16.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) setPixel(x, y, (x + y) % 16);
  std::vector<std::uint8_t> block(ImageSize(0, 0, 19, 19));
  GetImage(0, 0, 19, 19, block.data());
  struct Case {
    int x, y;
  };
  const Case cases[] = {{-3, -2}, {45, -5}, {-7, 40}, {41, 38}, {10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    GraphDefaults();
    paintPage(0);
    SetViewPort(100, 100, 149, 149, ClipOn);
    PutImage(c.x, c.y, block.data(), CopyPut);
    EXPECT_EQ(strayOutside(100, 100, 149, 149, 0), 0);
    for (int y = 100; y <= 149; ++y)
      for (int x = 100; x <= 149; ++x) {
        const int i = x - 100 - c.x, j = y - 100 - c.y;
        const bool inImage = i >= 0 && i < 20 && j >= 0 && j < 20;
        ASSERT_EQ(pixel(x, y), inImage ? (i + j) % 16 : 0) << x << "," << y;
      }
  }
  SetViewPort(0, 0, 639, 349, ClipOn);
  paintPage(0);
  PutImage(630, 340, block.data(), CopyPut);  // beyond the screen's corner
  EXPECT_EQ(pixel(639, 349), (9 + 9) % 16);
  PutImage(700, 0, block.data(), CopyPut);
  EXPECT_EQ(strayOutside(630, 340, 639, 349, 0), 0);
}

TEST_F(GraphImagesTest, GetImageOffTheScreenReadsZero) {
  paintPage(15);
  std::vector<std::uint8_t> block(ImageSize(0, 0, 7, 1));
  GetImage(-4, 349, 3, 350, block.data());  // two rows, the second below the screen
  EXPECT_EQ(block[4], 0x0F) << "left half off the screen";
  EXPECT_EQ(block[4 + 4 * 1 + 0], 0x00) << "row below the screen";
}

}  // namespace
