// The picture on the window's pixels: the 4:3 area that fits, nearest-neighbour rows and
// columns, black bars, and only the changed part drawn again.

#include <gtest/gtest.h>

#include "host/sdl/picture_scaler.h"

namespace {

// None of these is 0, the colour of the bars, or 0xDEAD, the mark of an untouched pixel, so a test
// can tell picture, bar and undrawn pixel apart.
constexpr std::array<std::uint32_t, 16> kColors = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                                                   0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};

// A window's pixel buffer together with its scaler, which remembers the last draw, so successive
// calls to draw on one Window depend on each other.
struct Window {
  // The scaler gets its size here, before any draw, and it matches the buffer.
  Window(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xDEAD) {
    scaler.resize(w, h);
  }
  PictureScaler::Rect draw(const Frame& picture,
                           const std::array<std::uint32_t, 16>& colors = kColors) {
    // Rows lie width pixels apart, without padding, which is also how at() finds a pixel.
    return scaler.draw(picture, colors, pixels.data(), width);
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

TEST(PictureScaler, EachWindowPixelTakesThePicturePixelUnderItsCentre) {
  const Frame picture = Pattern();
  for (const auto& [w, h] :
       {std::pair{640, 480}, std::pair{1280, 960}, std::pair{1920, 1080}, std::pair{500, 400}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Window window(w, h);
    const PictureScaler::Rect drawn = window.draw(picture);
    // The first draw reports the whole window, bars included, not just the picture area.
    EXPECT_EQ(drawn.w, w);
    EXPECT_EQ(drawn.h, h);
    const PictureScaler::Rect a = window.scaler.area();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
        std::uint32_t expected = 0;  // the bars are black
        if (inside) {
          // The 0.5 takes the pixel's centre. With an area 1440 wide starting at 240, x = 242
          // gives 2.5 * 640 / 1440 = 1.11, so picture column 1.
          const int px = static_cast<int>((x - a.x + 0.5) * Frame::kWidth / a.w);
          const int py = static_cast<int>((y - a.y + 0.5) * Frame::kHeight / a.h);
          expected = kColors[picture.index[static_cast<std::size_t>(py) * Frame::kWidth + px]];
        }
        ASSERT_EQ(window.at(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(PictureScaler, OnlyTheChangedRectangleIsDrawnAgain) {
  Window window(1280, 960);  // two window pixels per picture column, about 2.74 per row
  Frame picture = Pattern();
  window.draw(picture);
  EXPECT_TRUE(window.draw(picture).empty());  // nothing changed
  // Flipping the lowest bit always gives another colour index. The two pixels, (10,100) and
  // (30,120), are opposite corners of the expected rectangle.
  picture.index[100 * Frame::kWidth + 10] ^= 1;
  picture.index[120 * Frame::kWidth + 30] ^= 1;
  // Marks the whole buffer again, so that whatever the next draw writes stands out.
  std::fill(window.pixels.begin(), window.pixels.end(), 0xDEAD);
  const PictureScaler::Rect r = window.draw(picture);
  EXPECT_EQ(r.x, 20);
  EXPECT_EQ(r.w, 42);   // columns 10..30
  // Row 274 has its centre at 274.5 * 350 / 960 = 100.08, while row 273 still gives 99.7.
  EXPECT_EQ(r.y, 274);  // first window row whose centre lies in picture row 100
  // Row 331 is the last in picture row 120, at 120.86; row 332 already gives 121.2.
  EXPECT_EQ(r.y + r.h, 332);
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      ASSERT_EQ(window.at(x, y) == 0xDEAD, !inside) << x << "," << y;
    }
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
