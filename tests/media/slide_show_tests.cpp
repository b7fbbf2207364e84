// The slide shown as the slide scene shows it: its outline gliding with the pointer from
// (100, 20) to (140, 70) and the picture drawn where the pointer stops, at any glide
// speed, with nothing of the outline left beside it.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "graph/graph.h"
#include "media/pcx_picture.h"
#include "media/slide_show.h"
#include "media_fixture.h"
#include "pcx_fixture.h"

namespace {

constexpr int kBackground = 5;
constexpr int kOutline = kBackground ^ 12;  // the XOR outline over the background

// The top-left corners of the 250 pixels wide outline in every published frame, found
// from its top edge's right end (the pointer's tip covers the corner itself).
class OutlineWatch : public FrameSink {
 public:
  void frame(const Frame& picture, std::uint64_t) override {
    for (int y = 0; y < Frame::kHeight; ++y) {
      for (int x = Frame::kWidth - 1; x >= 0; --x) {
        if (picture.index[static_cast<std::size_t>(y * Frame::kWidth + x)] == kOutline) {
          corners.insert({x - 249, y});
          return;
        }
      }
    }
  }
  std::set<std::pair<int, int>> corners;
};

class SlideShow : public MediaScreenTest {
 protected:
  void SetUp() override {
    MediaScreenTest::SetUp();
    picture = MakePicture(250, 100, [](int x, int y) {
      return (x / 10 + y / 10) % 16 == 5 ? 6 : (x / 10 + y / 10) % 16;
    });
    WriteHostFile("250gto.pcx", PcxFile(picture, 4, 32));
  }
  void Background() {
    SetFillStyle(SolidFill, kBackground);
    Bar(0, 0, 639, 349);
  }
  TestPicture picture;
};

TEST_F(SlideShow, OutlineGlidesWithThePointerAndThePictureIsDrawnWhereItStops) {
  struct Case {
    std::uint16_t steps;
    int endX, endY;
    std::size_t places;  // where the outline was seen, at least; a glide that stays shows one
  };
  // A step count above 32767 is negative to the glides: the outline does not move.
  for (const Case& c :
       {Case{1, 140, 70, 1}, Case{30, 140, 70, 30}, Case{0, 100, 20, 0}, Case{40000, 100, 20, 0}}) {
    SCOPED_TRACE(c.steps);
    Background();
    demo.stepCount = c.steps;
    OutlineWatch watch;
    machine.addFrameSink(&watch);
    EXPECT_EQ(showSlide("250gto.pcx"), kPcxOk);
    machine.removeFrameSink(&watch);
    EXPECT_EQ(pointer.pointerX, c.endX);
    EXPECT_EQ(pointer.pointerY, c.endY);
    EXPECT_TRUE(pointer.spriteShown);
    EXPECT_EQ(watch.corners.count({100, 20}), 1u);
    EXPECT_GE(watch.corners.size(), c.places);
    if (c.places == 0) {
      EXPECT_EQ(watch.corners.size(), 1u);
    }
    HideDemoPointer(pointer.pointerX, pointer.pointerY, 0);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 250; ++x)
        ASSERT_EQ(Pixel(c.endX + x, c.endY + y), picture.at(x, y)) << x << "," << y;
    EXPECT_EQ(CountPixels(0, 0, 639, 349, kBackground), 640 * 350 - 250 * 100);
    EXPECT_TRUE(std::filesystem::exists(HostPath("250gto.pcx")));
  }
}

TEST_F(SlideShow, AMissingPictureLeavesTheScreenAsItWas) {
  Background();
  EXPECT_EQ(showSlide("none.pcx"), kPcxNotFound);
  HideDemoPointer(pointer.pointerX, pointer.pointerY, 0);
  EXPECT_EQ(CountPixels(0, 0, 639, 349, kBackground), 640 * 350);
}

}  // namespace
