// The screen as the video's picture: every screen pixel a 2x2 block of one luma value and
// its own chroma pair, colours in BT.709 limited range, only the marked rows written.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/video/yuv_picture.h"

namespace {

TEST(YuvPicture, ColoursAreBt709InLimitedRange) {
  struct Case {
    std::uint32_t rgb;
    YuvColor yuv;
  };
  const Case cases[] = {
      {0x000000, {16, 128, 128}}, {0xFFFFFF, {235, 128, 128}}, {0xFF0000, {63, 102, 240}},
      {0x00FF00, {173, 42, 26}},  {0x0000FF, {32, 240, 118}},  {0x555555, {89, 128, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb);
    const YuvColor yuv = RgbToYuv(c.rgb);
    EXPECT_EQ(yuv.y, c.yuv.y);
    EXPECT_EQ(yuv.u, c.yuv.u);
    EXPECT_EQ(yuv.v, c.yuv.v);
  }
}

// Back through the inverse matrix, each of the 64 EGA colours comes within two steps of
// itself: far less than the 85 between two levels of a channel.
TEST(YuvPicture, EveryEgaColourComesBackNearlyExactly) {
  for (int value = 0; value < 64; ++value) {
    SCOPED_TRACE(value);
    const std::uint32_t rgb = egaColorToRgb(static_cast<std::uint8_t>(value));
    const YuvColor c = RgbToYuv(rgb);
    const double y = (c.y - 16) / 219.0, cb = (c.u - 128) / 224.0, cr = (c.v - 128) / 224.0;
    const double r = y + 2 * (1 - 0.2126) * cr, b = y + 2 * (1 - 0.0722) * cb;
    const double g = (y - 0.2126 * r - 0.0722 * b) / 0.7152;
    EXPECT_NEAR(255 * r, rgb >> 16, 2.0);
    EXPECT_NEAR(255 * g, rgb >> 8 & 0xFF, 2.0);
    EXPECT_NEAR(255 * b, rgb & 0xFF, 2.0);
  }
}

TEST(YuvPicture, EachScreenPixelIsATwoByTwoBlockAndOnlyMarkedRowsAreWritten) {
  Frame picture;
  for (int i = 0; i < 16; ++i) picture.rgb[i] = egaColorToRgb(static_cast<std::uint8_t>(i * 4));
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      picture.index[y * Frame::kWidth + x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
  std::vector<std::uint8_t> y(kVideoWidth * kVideoHeight, 1), u(640 * 350, 1), v(640 * 350, 1);
  const YuvPlanes planes{y.data(), u.data(), v.data(), kVideoWidth, 640, 640};
  std::bitset<Frame::kHeight> rows;
  rows.set(0);
  rows.set(200);
  rows.set(349);
  WriteYuvRows(picture, rows, planes);
  for (int row = 0; row < Frame::kHeight; ++row) {
    SCOPED_TRACE(row);
    int wrong = 0;
    for (int x = 0; x < Frame::kWidth; ++x) {
      const YuvColor c = rows[row] ? RgbToYuv(picture.pixelRgb(x, row)) : YuvColor{1, 1, 1};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) wrong += y[(2 * row + dy) * kVideoWidth + 2 * x + dx] != c.y;
      wrong += u[row * 640 + x] != c.u;
      wrong += v[row * 640 + x] != c.v;
    }
    ASSERT_EQ(wrong, 0);
  }
}

}  // namespace
