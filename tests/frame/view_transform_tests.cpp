// World and screen coordinates, the oblique projection, the work area and the image blocks
// of the raster records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/pointer.h"
#include "dos/heap.h"
#include "frame/frame_fixture.h"
#include "frame/model/frame_seams.h"
#include "frame/model/image_block.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "types/cp866.h"

namespace {

// Checks the arithmetic between world coordinates and the 640x350 screen, and the block buffer
// that copies and rotates pieces of it. Screen x is (x - originX) * scale and screen y is (y +
// originY) * scale, so the two origins work in opposite directions. The tests share global state
// such as view, projection, workArea and blockBuffer, set directly or through the functions under
// test and read back afterwards. A block goes through allocBlock, grabBlock, putBlockClipped and
// freeBlock in that order, while rotateBlock does its whole job in one call.
struct MappingCase {
  const char* what;
  std::int16_t originX, originY;
  double scale;
  bool inWorkArea;
  std::int16_t (*map)(std::int16_t);
  std::int16_t in, out;
};

using FrameView = FrameTest;

TEST_F(FrameView, MapsWorldToScreenAndBack) {
  // In the work area 100 becomes 35 in x and 89 in y, because its viewport starts at (65, 11) and
  // screen values count from there. World x of 41 at scale 2 is 20.5 + 10 = 30.5, rounded to 31. A
  // screen x out of range is replaced by 1000, not clamped to the nearer end: -20000 * 2 = -40000
  // gives 1000.
  const MappingCase cases[] = {
      {"x, initial view", 0, 0, 1.0, false, toScreenX, 100, 100},
      {"y, initial view", 0, 0, 1.0, false, toScreenY, 100, 100},
      {"x in the work area", 0, 0, 1.0, true, toScreenX, 100, 35},
      {"y in the work area", 0, 0, 1.0, true, toScreenY, 100, 89},
      {"y adds originY", 0, 50, 2.0, false, toScreenY, 10, 120},
      {"x of 32001 becomes 1000", 0, 0, 1.0, false, toScreenX, 32001, 1000},
      {"x of 32000 stays", 0, 0, 1.0, false, toScreenX, 32000, 32000},
      {"x far left becomes 1000", 0, 0, 2.0, false, toScreenX, -20000, 1000},
      {"length rounds half away", 0, 0, 1.5, false, toScreenLength, -3, -5},
      {"world x", 10, 0, 2.0, false, toWorldX, 41, 31},
      {"world y subtracts originY", 0, 50, 2.0, false, toWorldY, 120, 10},
      {"world length", 0, 0, 4.0, false, toWorldLength, 10, 3},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetViewTransform();
    view.originX = c.originX;
    view.originY = c.originY;
    view.scale = c.scale;
    // The shift of the origins depends on view.scale, so the view has to be set before entering.
    if (c.inWorkArea) enterWorkArea();
    EXPECT_EQ(c.map(c.in), c.out);
    leaveWorkArea();
  }
}

TEST_F(FrameView, FixedPointHelpersKeepSignAndLowBits) {
  // The product is shifted right by 8, which rounds down: -1 * 1 gives -1, not 0.
  EXPECT_EQ(fixMul(-1, 1), -1);
  EXPECT_EQ(fixMul(100, 77), 30);
  EXPECT_EQ(fixMul(30, 222), 26);
  // The shifted product is 4194048, too large for 16 bits; keeping the low 16 gives -256.
  EXPECT_EQ(fixMul(32767, 32767), static_cast<std::int16_t>((32767 * 32767) >> 8));
  EXPECT_EQ(fixDiv(-300, 256), -300);
  EXPECT_EQ(fixDiv(150, 256), 150);
  EXPECT_EQ(fixDiv(100, -32768), 0);  // the divisor taken unsigned: 32768
  EXPECT_EQ(fixDiv(100, 0), 0);
}

TEST_F(FrameView, ProjectionMovesDepthRightAndUp) {
  std::int16_t x = 200, y = 100;
  // The initial angle 30 and depth 0.3 are held in 256ths: cosine 222, sine 128, depth 77. First
  // 100 * 77 >> 8 gives 30, then 30 * 222 >> 8 gives 26 for x and 30 * 128 >> 8 gives 15 for y.
  projectPoint(x, y, 100);
  EXPECT_EQ(x, 226);
  EXPECT_EQ(y, 85);
  setProjectionAngle(90);
  setProjectionDepth(0.5);
  EXPECT_EQ(projection.projCos, 0);
  EXPECT_EQ(projection.projSin, 256);
  EXPECT_EQ(projection.projDepth, 128);
  EXPECT_EQ(projection.projAngle, 90);
  EXPECT_DOUBLE_EQ(projection.projDepthFactor, 0.5);
}

TEST_F(FrameView, ThePointersDepthIsInPixelsAtEveryScale) {
  for (const double scale : {1.0, 2.0, 0.25}) {
    SCOPED_TRACE(scale);
    view.scale = scale;
    // scaleFixed is the scale in 256ths, 64 for 0.25. Assigning view.scale does not update it, so
    // both are set here.
    view.scaleFixed = low16(roundHalfAway(scale * 256));
    ShowDemoPointer(200, 100, 100);
    EXPECT_EQ(pointer.lastSpriteX, 226) << "the same shift as projectPoint with depth 100";
    EXPECT_EQ(pointer.lastSpriteY, 85);
    HideDemoPointer(200, 100, 100);
    EXPECT_FALSE(pointer.spriteShown);
  }
}

TEST_F(FrameView, WorkAreaNestsAndRestoresTheView) {
  view.scale = 3.0;
  view.originX = 7;
  view.originY = -4;
  enterWorkArea();
  // The second call adds no further shift, and one leaveWorkArea undoes both. At scale 3 the shift
  // is 65 / 3, rounded to 22, and 11 / 3, rounded to 4.
  enterWorkArea();
  EXPECT_EQ(view.originX, 7 + 22);
  EXPECT_EQ(view.originY, -4 - 4);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 65);
  EXPECT_EQ(vp.y2, 285);
  leaveWorkArea();
  EXPECT_EQ(view.originX, 7);
  EXPECT_EQ(view.originY, -4);
  EXPECT_FALSE(workArea.workAreaActive);
  GetViewSettings(vp);
  EXPECT_EQ(vp.x2, 639);
}

TEST_F(FrameView, KeepViewInRangeHoldsTheRightAndBottomEdges) {
  view.originX = 31900;
  view.originY = -31900;
  view.scale = 0.5;
  keepViewInRange(0.5);
  // At scale 0.5 the window spans 640 / 0.5 = 1280 by 350 / 0.5 = 700 world units and has to end
  // within 32000. The y limit has the opposite sign because originY is added.
  EXPECT_EQ(view.originX, 32000 - 1280);
  EXPECT_EQ(view.originY, 700 - 32000);
  view.originX = 0;
  view.originY = 0;
  keepViewInRange(0.01);  // a window wider than the world: the origin stops at -32000
  EXPECT_EQ(view.originX, -32000);
  EXPECT_EQ(view.originY, 3000);
}

TEST_F(FrameView, DamagedScalesGiveValuesNotFaults) {
  view.scale = 0.0;
  EXPECT_EQ(toScreenX(500), 0);
  // No value is expected here; the call just has to return with a scale of 0.
  toWorldX(10);
  view.scale = 1e30;
  EXPECT_EQ(toScreenX(1), 1000);
}

// A scale of 0 or nearly 0 from a damaged header moves the origins by more than 32 bits
// hold: they wrap as 16-bit variables do, and leaving the work area brings them back.
TEST_F(FrameView, TheWorkAreaShiftWrapsForDamagedScalesAndReturns) {
  struct Case {
    double scale;
    std::int16_t originX, originY;
  };
  const Case cases[] = {{0.0, 1, -2},
                        {6e-33, 32767, -32768},
                        {-6e-33, -32768, 32767},
                        {-0.0, 100, 100},
                        {1e-300, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    view.scale = c.scale;
    view.originX = c.originX;
    view.originY = c.originY;
    // With 6e-33 the shift of 65 / scale is about 1e34, and with 0.0 or -0.0 it is not finite; the
    // pair of calls must still give back the exact origins.
    enterWorkArea();
    leaveWorkArea();
    EXPECT_EQ(view.originX, c.originX);
    EXPECT_EQ(view.originY, c.originY);
  }
}

TEST_F(FrameView, InsideRectExcludesTheBorder) {
  struct Case {
    std::int16_t x, y;
    bool inside;
  } cases[] = {
      {0, 10, false}, {1, 1, true}, {638, 348, true}, {639, 100, false}, {100, 349, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(insideRect(0, 0, 639, 349, c.x, c.y), c.inside);
    // The same rectangle with its corners swapped: their order must not matter.
    EXPECT_EQ(insideRect(639, 349, 0, 0, c.x, c.y), c.inside);
  }
}

class ImageBlock : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The list is static, so the lambda can reach it without a capture. It also outlives a single
    // test, hence the clear below.
    frameSeams.errorBox = [](std::string_view message) { reported.emplace_back(message); };
    reported.clear();
  }
  static inline std::vector<std::string> reported;
};

TEST_F(ImageBlock, TooLargeForOneImageShowsTheErrorBox) {
  // Shows that the heap has room for more than 64 KB, so the refusal concerns the size of the
  // image: 640x350 pixels at 4 bits each need 112000 bytes.
  EXPECT_GT(MaxAvail(), 70000);
  EXPECT_FALSE(allocBlock(0, 0, 639, 349));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], std::string_view("Слишком большой кусок !"_cp));
  EXPECT_EQ(blockBuffer.image, nullptr);
}

TEST_F(ImageBlock, LargerThanTheFreeHeapLessReserveShowsTheErrorBox) {
  // The image alone would fit with 200 bytes to spare, so it is the reserve that makes allocBlock
  // refuse. The 10x10 block below still fits.
  ResetHeap(ImageSize(0, 0, 99, 99) + 200);
  EXPECT_FALSE(allocBlock(0, 0, 99, 99));
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_TRUE(allocBlock(0, 0, 9, 9));
  const std::int32_t held = MaxAvail();
  freeBlock();
  EXPECT_GT(MaxAvail(), held);
}

TEST_F(ImageBlock, GrabPastTheViewportKeepsTheOnePixelImage) {
  PutPixel(0, 0, 9);
  PutPixel(600, 100, 4);
  ASSERT_TRUE(allocBlock(600, 100, 700, 120));
  // The block reaches x 700, past the screen edge at 639, so nothing is grabbed from it. The
  // buffer still holds the pixel of (0, 0): colour 9 appears at (10, 10), not the 4 of (600, 100).
  // The three lit pixels are the two set above and this copy.
  grabBlock(600, 100, 700, 120);
  putBlockClipped(10, 10, CopyPut);
  EXPECT_EQ(Pixel(10, 10), 9);
  EXPECT_EQ(CountPixels(0, 0, 639, 349), 3);
  freeBlock();
}

TEST_F(ImageBlock, ClippedPutSkipsWholeBytesOnTheLeftAndRowsOnTop) {
  // A 20x6 block whose every pixel is lit.
  SetFillStyle(SolidFill, 5);
  Bar(100, 100, 119, 105);
  ASSERT_TRUE(allocBlock(100, 100, 119, 105));
  grabBlock(100, 100, 119, 105);
  ClearDevice();
  putBlockClipped(-3, -2, CopyPut);
  // Columns 0..7 of the block are left out (8 * (3 div 8 + 1)), so column 8 lands at x 5;
  // rows 0 and 1 lie above the screen.
  EXPECT_EQ(Pixel(4, 0), 0);
  EXPECT_EQ(Pixel(5, 0), 5);
  EXPECT_EQ(Pixel(16, 3), 5);
  EXPECT_EQ(Pixel(17, 0), 0);
  // Columns 8 to 19 and rows 2 to 5 are left, 12 by 4.
  EXPECT_EQ(CountPixels(0, 0, 639, 349), 12 * 4);
  ClearDevice();
  // On a cleared screen XORPut gives the same pixels as CopyPut. Ten columns fit up to x 639 and
  // four rows up to y 349.
  putBlockClipped(630, 346, XORPut);
  EXPECT_EQ(CountPixels(0, 0, 639, 349), 10 * 4);
  // Both positions lie wholly off the screen, right and left, so the count stays at 40.
  putBlockClipped(640, 10, CopyPut);
  putBlockClipped(-20, 10, CopyPut);
  EXPECT_EQ(CountPixels(0, 0, 639, 349), 10 * 4);
  freeBlock();
}

TEST_F(ImageBlock, RotationByHalfATurnMirrorsTheBlockAndErasesTheSource) {
  // A mark at the top-left of a 21x21 block round (200, 100) of the screen.
  SetFillStyle(SolidFill, 14);
  Bar(190, 90, 192, 92);
  // Half a turn about (200, 100) takes (190, 90) to (210, 110), so the 3x3 mark belongs at
  // 208..210, 108..110.
  rotateBlock(190, 90, 210, 110, 200, 100, 180);
  EXPECT_EQ(CountPixels(185, 85, 195, 95, 14), 0);
  // The mark lands at the bottom right, within a pixel of the mirror position.
  EXPECT_GE(CountPixels(206, 106, 212, 112, 14), 8);
  // Equal counts mean that no pixel of the mark's colour lies elsewhere on the screen.
  EXPECT_EQ(CountPixels(0, 0, 639, 349, 14), CountPixels(206, 106, 212, 112, 14));
  EXPECT_FALSE(workArea.workAreaActive);
  // rotateBlock leaves no block behind, so no freeBlock follows it.
  EXPECT_EQ(blockBuffer.image, nullptr);
}

}  // namespace
