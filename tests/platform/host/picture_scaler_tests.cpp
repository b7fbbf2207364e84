// The picture on the window's pixels: the 4:3 area that fits, whole multiples where they
// fit and otherwise every picture column and row the same width with only the pixels at
// the boundaries mixed, black bars, and only the changed part drawn again.

#include <gtest/gtest.h>

#include <cmath>

#include "host/sdl/picture_scaler.h"

namespace {

// None of these is 0, the colour of the bars, or 0xDEAD, the mark of an untouched pixel, so a test
// can tell picture, bar and undrawn pixel apart.
constexpr std::array<std::uint32_t, 16> kColors = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                                                   0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};

struct Window {
  Window(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xDEAD) {
    scaler.resize(w, h);
  }
  // What a window does with a new picture: the part that changed is painted again.
  PictureScaler::Rect draw(const Frame& picture,
                           const std::array<std::uint32_t, 16>& colors = kColors) {
    const PictureScaler::Rect r = scaler.update(picture, colors);
    if (!r.empty()) scaler.render(r, &pixels[static_cast<std::size_t>(r.y) * width + r.x], width);
    return r;
  }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int width, height;
  std::vector<std::uint32_t> pixels;
  PictureScaler scaler;
};

// Every picture pixel a colour of its own position, so that any misplaced pixel shows.
Frame Pattern() {
  // A step right adds 7 and a step down adds 3, modulo 16: (0,0) is 0, (1,0) is 7, (0,1) is 3. As
  // 7 is odd, 16 neighbouring columns all differ.
  Frame f;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      f.index[static_cast<std::size_t>(y) * Frame::kWidth + x] =
          static_cast<std::uint8_t>((x * 7 + y * 3) & 15);
  return f;
}

TEST(PictureScaler, TheAreaIsTheLargest4By3ThatFitsCentred) {
  struct Case {
    int w, h;
    PictureScaler::Rect area;
  };
  // For 1920x1080 the height limits: 1080 * 4 / 3 = 1440 wide, leaving bars of (1920 - 1440) / 2 =
  // 240. For 800x1000 the width limits: 600 high, bars of 200. At 641 the odd column goes to the
  // right, so x stays 0.
  for (const Case c : {Case{640, 480, {0, 0, 640, 480}}, Case{960, 720, {0, 0, 960, 720}},
                       Case{1920, 1080, {240, 0, 1440, 1080}}, Case{800, 1000, {0, 200, 800, 600}},
                       Case{641, 480, {0, 0, 640, 480}}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    PictureScaler scaler;
    scaler.resize(c.w, c.h);
    const PictureScaler::Rect a = scaler.area();
    EXPECT_EQ(a.x, c.area.x);
    EXPECT_EQ(a.y, c.area.y);
    EXPECT_EQ(a.w, c.area.w);
    EXPECT_EQ(a.h, c.area.h);
  }
}

// Nearest neighbour at 960 gives the columns 1 or 2 window pixels and at 720 the rows 2 or
// 3; here each has its exact share, and only one window pixel at a boundary mixes.
TEST(PictureScaler, EveryPictureColumnAndRowCoversTheSameWidth) {
  struct Case {
    int source, target;
  };
  for (const Case c :
       {Case{640, 640}, Case{640, 1280}, Case{640, 960}, Case{640, 700}, Case{640, 2880},
        Case{350, 480}, Case{350, 720}, Case{350, 960}, Case{350, 2160}, Case{640, 320}}) {
    SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target);
    const std::vector<PictureScaler::Tap> taps = PictureScaler::AxisTaps(c.source, c.target);
    ASSERT_EQ(taps.size(), static_cast<std::size_t>(c.target));
    std::vector<double> covered(static_cast<std::size_t>(c.source));
    std::vector<int> mixedAt(static_cast<std::size_t>(c.source));  // by the boundary after
    for (const PictureScaler::Tap& tap : taps) {
      ASSERT_GE(tap.first, 0);
      ASSERT_LT(tap.first + (tap.weight > 0 ? 1 : 0), c.source);
      covered[static_cast<std::size_t>(tap.first)] += (256 - tap.weight) / 256.0;
      if (tap.weight == 0) continue;
      covered[static_cast<std::size_t>(tap.first) + 1] += tap.weight / 256.0;
      ++mixedAt[static_cast<std::size_t>(tap.first)];
    }
    const double share = static_cast<double>(c.target) / c.source;
    for (int p = 0; p < c.source; ++p) {
      ASSERT_NEAR(covered[static_cast<std::size_t>(p)], share, 0.01) << "picture pixel " << p;
      ASSERT_LE(mixedAt[static_cast<std::size_t>(p)], 1) << "boundary after " << p;
    }
    if (c.target % c.source == 0) {
      for (int i = 0; i < c.target; ++i) {
        ASSERT_EQ(taps[static_cast<std::size_t>(i)].weight, 0) << i;
        ASSERT_EQ(taps[static_cast<std::size_t>(i)].first, i / (c.target / c.source)) << i;
      }
    }
  }
}

TEST(PictureScaler, AtAWholeMultipleEachWindowPixelIsThePicturePixelUnderIt) {
  Frame stripes;  // each column a colour of its own, the same down the picture
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      stripes.index[static_cast<std::size_t>(y) * Frame::kWidth + x] =
          static_cast<std::uint8_t>((x * 5) & 15);
  Window window(1280, 960);
  window.draw(stripes);
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(window.at(x, y), kColors[static_cast<std::size_t>((x / 2 * 5) & 15)])
          << x << "," << y;
}

// The light of each line of a row or column of window pixels, the lines being apart.
std::vector<double> LightOfEachLine(const std::vector<std::uint32_t>& pixels) {
  std::vector<double> light;
  double sum = 0;
  for (const std::uint32_t p : pixels) {
    const double l = (p & 0xFF) / 255.0;
    if (l == 0 && sum > 0) {
      light.push_back(sum);
      sum = 0;
    }
    sum += l;
  }
  if (sum > 0) light.push_back(sum);
  return light;
}

// One-pixel lines of white on black, drawn at 960x720 (1.5 window pixels a column, about
// 2.06 a row): each line's light adds up to the same width, and the bars stay black.
TEST(PictureScaler, OnePixelLinesComeOutEvenlyWide) {
  std::array<std::uint32_t, 16> colors{};
  colors[15] = 0xFFFFFF;
  Frame picture;
  for (int y = 0; y < Frame::kHeight; ++y)
    for (int x = 0; x < Frame::kWidth; ++x)
      if (x % 9 == 3 || y % 5 == 2) picture.index[static_cast<std::size_t>(y) * 640 + x] = 15;
  Window window(1100, 720);  // bars of 70 beside the 960x720 area
  window.draw(picture, colors);
  const PictureScaler::Rect area = window.scaler.area();
  std::vector<std::uint32_t> row, column;
  for (int x = 0; x < window.width; ++x) {
    const std::uint32_t p = window.at(x, 1);  // across picture row 0, which has no line
    if (x < area.x || x >= area.x + area.w) {
      ASSERT_EQ(p, 0u) << "bar at " << x;
    }
    ASSERT_EQ(p, (p & 0xFF) * 0x010101u) << "channels mixed apart at " << x;
    row.push_back(p);
  }
  for (int y = 0; y < window.height; ++y) column.push_back(window.at(area.x + 1, y));
  const std::vector<double> columnLines = LightOfEachLine(row);
  ASSERT_EQ(columnLines.size(), 71u);
  for (double l : columnLines) EXPECT_NEAR(l, 1.5, 0.02);
  const std::vector<double> rowLines = LightOfEachLine(column);
  ASSERT_EQ(rowLines.size(), 70u);
  for (double l : rowLines) EXPECT_NEAR(l, 720.0 / 350, 0.02);
}

TEST(PictureScaler, OnlyTheChangedRectangleIsDrawnAgainAndAddsUpToAWholeDrawing) {
  for (const auto& [w, h] : {std::pair{1280, 960}, std::pair{960, 720}, std::pair{700, 525}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Window window(w, h);
    Frame picture = Pattern();
    window.draw(picture);
    EXPECT_TRUE(window.draw(picture).empty());  // nothing changed
    const std::vector<std::uint32_t> before = window.pixels;
    picture.index[100 * Frame::kWidth + 10] ^= 1;
    picture.index[120 * Frame::kWidth + 30] ^= 1;
    const PictureScaler::Rect r = window.draw(picture);
    Window fresh(w, h);
    fresh.draw(picture);
    EXPECT_EQ(window.pixels, fresh.pixels);
    EXPECT_LE(r.w * r.h, (w / 640.0 * 23) * (h / 350.0 * 23));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        if (!inside) {
          ASSERT_EQ(window.at(x, y), before[static_cast<std::size_t>(y) * w + x]);
        }
      }
  }
}

// Any part of the window, bars and all, painted on its own into a buffer of its size is
// what the whole window holds there.
TEST(PictureScaler, APartRenderedOnItsOwnIsThatPartOfTheWindow) {
  Window window(1000, 720);  // bars of 20 beside the area
  window.draw(Pattern());
  for (const PictureScaler::Rect part :
       {PictureScaler::Rect{0, 600, 300, 120}, PictureScaler::Rect{15, 3, 10, 700},
        PictureScaler::Rect{400, 300, 37, 29}, PictureScaler::Rect{0, 0, 1000, 720}}) {
    SCOPED_TRACE(testing::Message() << part.x << "," << part.y << " " << part.w << "x" << part.h);
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(part.w + 3) * part.h, 0xBEEF);
    window.scaler.render(part, buffer.data(), part.w + 3);
    for (int y = 0; y < part.h; ++y)
      for (int x = 0; x < part.w + 3; ++x) {
        const std::uint32_t got = buffer[static_cast<std::size_t>(y) * (part.w + 3) + x];
        ASSERT_EQ(got, x < part.w ? window.at(part.x + x, part.y + y) : 0xBEEFu) << x << "," << y;
      }
  }
  const PictureScaler::Rect clipped = window.scaler.clip({-10, 700, 50, 50});
  EXPECT_EQ(clipped, (PictureScaler::Rect{0, 700, 40, 20}));
  EXPECT_TRUE(window.scaler.clip({1000, 0, 5, 5}).empty());
}

TEST(PictureScaler, NewColoursOrANewSizeDrawEverything) {
  Window window(640, 480);
  const Frame picture = Pattern();
  window.draw(picture);
  std::array<std::uint32_t, 16> other = kColors;
  // One changed entry is enough, though the picture's indices are the same as before.
  other[3] = 0x99;
  PictureScaler::Rect r = window.draw(picture, other);
  EXPECT_EQ(r.w * r.h, 640 * 480);
  // Even a resize to the same size must drop what the scaler remembers, since the window's pixels
  // may have been lost.
  window.scaler.resize(640, 480);
  r = window.draw(picture, other);
  EXPECT_EQ(r.w * r.h, 640 * 480);
}

}  // namespace
