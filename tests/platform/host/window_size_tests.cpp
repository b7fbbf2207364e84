// The window's first size and place: the largest multiple of 640x480 that fits the usable
// area with the desktop's frame around it, 640x480 however small the area, centred with its
// title bar inside.

#include <gtest/gtest.h>

#include "host/sdl/window_size.h"

namespace {

TEST(WindowSize, TheLargestMultipleOf640x480ThatFitsWithTheFrame) {
  struct Case {
    ScreenArea usable;
    WindowFrame frame;
    WindowSize size;
  };
  const WindowFrame titled{1, 20, 1, 5};
  for (const Case c : {
           Case{{0, 0, 1024, 600}, titled, {640, 480}},            // the small screen
           Case{{0, 0, 800, 480}, titled, {640, 480}},             // smaller than 640x480 with it
           Case{{0, 0, 1920, 1040}, titled, {1280, 960}},          // a 1080p desktop with a panel
           Case{{0, 0, 1280, 960}, titled, {640, 480}},            // the frame does not fit twice
           Case{{0, 0, 1280, 960}, {}, {1280, 960}},               // without a frame it does
           Case{{0, 0, 3840, 2120}, titled, {2560, 1920}},         // 4K
           Case{{0, 0, 5120, 2880}, kAssumedFrame, {3200, 2400}},  // 5K, frame assumed
       }) {
    SCOPED_TRACE(testing::Message() << c.usable.w << "x" << c.usable.h);
    const WindowSize size = FirstWindowSize(c.usable, c.frame);
    EXPECT_EQ(size.width, c.size.width);
    EXPECT_EQ(size.height, c.size.height);
    EXPECT_EQ(size.width * 3, size.height * 4);
  }
}

TEST(WindowSize, CentredInTheUsableAreaWithTheTitleBarInside) {
  const WindowFrame frame{1, 20, 1, 5};
  const WindowPlace centred = CentredPlace({0, 30, 1920, 1000}, frame, {1280, 960});
  EXPECT_EQ(centred.x, (1920 - 1282) / 2 + 1);
  EXPECT_EQ(centred.y, 30 + (1000 - 985) / 2 + 20);
  // Larger than the area: its frame's top left corner at the area's.
  const WindowPlace big = CentredPlace({100, 40, 1024, 600}, frame, {640, 600});
  EXPECT_EQ(big.x, 100 + (1024 - 642) / 2 + 1);
  EXPECT_EQ(big.y, 40 + 20);
}

}  // namespace
