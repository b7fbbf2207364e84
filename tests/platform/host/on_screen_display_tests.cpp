// What the window draws over the picture: where each box goes and at what size, how long a
// message stays, and how a box is drawn over the picture under it, in any part of the window.

#include <gtest/gtest.h>

#include "host/sdl/on_screen_display.h"

namespace {

using Clock = OnScreenDisplay::Clock;
using Rect = PictureScaler::Rect;

// The picture's area of a 4:3 window or one with bars beside it.
Rect AreaOf(int w, int h) {
  PictureScaler scaler;
  scaler.resize(w, h);
  return scaler.area();
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST(OnScreenDisplay, TheMessageAtTheTopLeftThePauseMarkAtTheTopRightTheHelpInTheMiddle) {
  struct Case {
    int w, h, scale;
  };
  for (const Case c :
       {Case{640, 480, 1}, Case{960, 720, 2}, Case{1920, 1080, 3}, Case{3840, 2160, 6}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    OnScreenDisplay osd;
    osd.showMessage({"7/25  Загрузка кадра", "Loading a frame"}, Clock::now());
    osd.setPaused(true);
    osd.showHelp(std::vector<std::string>(19, std::string(60, 'k')));
    const Rect area = AreaOf(c.w, c.h);
    const std::vector<OnScreenDisplay::Box> boxes = osd.layout(area, c.w, c.h);
    ASSERT_EQ(boxes.size(), 3u);
    const OnScreenDisplay::Box& mark = boxes[0];
    const OnScreenDisplay::Box& message = boxes[1];
    const OnScreenDisplay::Box& help = boxes[2];
    EXPECT_EQ(mark.kind, OnScreenDisplay::BoxKind::PauseMark);
    EXPECT_EQ(message.kind, OnScreenDisplay::BoxKind::Message);
    EXPECT_EQ(message.scale, c.scale);
    EXPECT_EQ(message.lines[0], "7/25  \x87\xA0\xA3\xE0\xE3\xA7\xAA\xA0 \xAA\xA0\xA4\xE0\xA0");
    EXPECT_EQ(message.rect.x - area.x, message.rect.y - area.y);  // the same margin
    EXPECT_EQ(message.rect.h, (2 * 14 + 8) * c.scale);
    EXPECT_EQ(mark.rect.y, message.rect.y);
    EXPECT_EQ(area.x + area.w - (mark.rect.x + mark.rect.w), message.rect.x - area.x);
    EXPECT_TRUE(Inside(message.rect, area));
    EXPECT_TRUE(Inside(mark.rect, area));
    // The help at the largest scale at which it fits the window, in its middle.
    EXPECT_TRUE(Inside(help.rect, {0, 0, c.w, c.h}));
    EXPECT_LE(help.scale, c.scale);
    if (help.scale < c.scale) {
      const int larger = help.scale + 1;
      EXPECT_TRUE((60 * 8 + 8) * larger > c.w || (19 * 14 + 8) * larger > c.h) << larger;
    }
    EXPECT_NEAR(help.rect.x + help.rect.w / 2, c.w / 2, 1);
    EXPECT_NEAR(help.rect.y + help.rect.h / 2, c.h / 2, 1);
  }
}

TEST(OnScreenDisplay, AMessageGoesAfterItsTimeTheMarkStaysWhilePaused) {
  OnScreenDisplay osd;
  const Clock::time_point t0 = Clock::now();
  EXPECT_FALSE(osd.nextChange());
  osd.setPaused(true);
  osd.showMessage({"speed 2x"}, t0);
  ASSERT_TRUE(osd.nextChange());
  EXPECT_EQ(*osd.nextChange(), t0 + OnScreenDisplay::kMessageTime);
  osd.expire(t0 + std::chrono::milliseconds(1499));
  EXPECT_EQ(osd.layout(AreaOf(640, 480), 640, 480).size(), 2u);
  osd.expire(t0 + std::chrono::milliseconds(1500));
  const std::vector<OnScreenDisplay::Box> left = osd.layout(AreaOf(640, 480), 640, 480);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].kind, OnScreenDisplay::BoxKind::PauseMark);
  EXPECT_FALSE(osd.nextChange());  // nothing goes by itself: nothing to wake for
  osd.setPaused(false);
  EXPECT_TRUE(osd.layout(AreaOf(640, 480), 640, 480).empty());
}

TEST(OnScreenDisplay, LongLinesAreCutToTheArea) {
  OnScreenDisplay osd;
  osd.showMessage({std::string(200, 'x')}, Clock::now());
  const Rect area = AreaOf(640, 480);
  const std::vector<OnScreenDisplay::Box> boxes = osd.layout(area, 640, 480);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Inside(boxes[0].rect, area));
  EXPECT_LT(boxes[0].lines[0].size(), 80u);
}

// A box drawn over a grey picture: the picture under it at half its brightness, the text
// in ink, nothing outside it touched; drawn in two parts of the window, the same.
TEST(OnScreenDisplay, ABoxDarkensThePictureUnderItAndDrawsItsTextInAnyPart) {
  constexpr int kW = 200, kH = 80;
  constexpr std::uint32_t kGrey = 0x808080, kInk = 0xFFFFFF;
  OnScreenDisplay::Box box{OnScreenDisplay::BoxKind::Message, {10, 10, 120, 40}, 2, {"Hi"}};
  std::vector<std::uint32_t> whole(kW * kH, kGrey);
  OnScreenDisplay::paint(box, kInk, {0, 0, kW, kH}, whole.data(), kW);
  int inked = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = whole[static_cast<std::size_t>(y) * kW + x];
      const bool inBox = x >= 10 && x < 130 && y >= 10 && y < 50;
      if (!inBox) {
        ASSERT_EQ(p, kGrey) << x << "," << y;
      } else {
        ASSERT_TRUE(p == 0x404040 || p == kInk) << x << "," << y << ": " << std::hex << p;
        inked += p == kInk ? 1 : 0;
      }
    }
  EXPECT_GT(inked, 40);
  // The top and the bottom half of the window drawn on their own, each into a buffer of
  // its size.
  std::vector<std::uint32_t> top(kW * 30, kGrey), bottom(kW * 50, kGrey);
  OnScreenDisplay::paint(box, kInk, {0, 0, kW, 30}, top.data(), kW);
  OnScreenDisplay::paint(box, kInk, {0, 30, kW, 50}, bottom.data(), kW);
  top.insert(top.end(), bottom.begin(), bottom.end());
  EXPECT_EQ(top, whole);
}

TEST(OnScreenDisplay, ThePauseMarkIsTwoBars) {
  OnScreenDisplay osd;
  osd.setPaused(true);
  const std::vector<OnScreenDisplay::Box> boxes = osd.layout(AreaOf(640, 480), 640, 480);
  ASSERT_EQ(boxes.size(), 1u);
  const Rect r = boxes[0].rect;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.w) * r.h, 0);
  OnScreenDisplay::paint(boxes[0], 1, r, pixels.data(), r.w);
  // Along the middle row of the bars: ink, a gap, ink, before the word.
  const int row = r.h / 2;
  std::string seen;
  for (int x = 0; x < 8 * 3; ++x) {
    const char c = pixels[static_cast<std::size_t>(row) * r.w + x] ? '#' : '.';
    if (seen.empty() || seen.back() != c) seen += c;
  }
  EXPECT_EQ(seen.substr(0, 5), ".#.#.");
}

}  // namespace
