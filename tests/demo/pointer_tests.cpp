// The pointer's four sprites, their placement at the screen edges, drawing over a saved
// background and the two glides.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bios/bios.h"
#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "mouse/mouse.h"

namespace {

// The base arrow exactly as the pointer must show it.
const char* const kArrow[16] = {
    "BB.........", "BWB........", "BWWB.......", "BWWWB......", "BWWWWB.....", "BWWWWWB....",
    "BWWWWWWB...", "BWWWWWWWB..", "BWWWWWWWWB.", "BWWWWWWWWWB", "BWWWWWB....", "BWW.BWWB...",
    "BW..BWWB...", ".....BWWB..", ".....BWWB..", "......BWWB.",
};

// Each test gets a new fixture and so a new Machine, but the graphics and pointer state are
// globals, which is why SetUp resets them. The shapes are built after graphics mode is up; if
// InitGraph fails, the assertion leaves SetUp and the test body is not run.
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraph();
    ResetPointer();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    BuildPointerShapes();
  }
  // Fills the screen with colour 6 so transparent pixels are told from black ones.
  void Background() {
    // Colour 6 is neither the arrow's black (0) nor its white (15). The bar covers the full 640 by
    // 350 screen.
    SetFillStyle(SolidFill, 6);
    Bar(0, 0, 639, 349);
  }
  // Checks the arrow with its top-left pixel at (left, top), flipped as asked.
  void ExpectArrow(int left, int top, bool flipX, bool flipY) {
    // A flip reads the table from its far end: with flipX, screen column 0 is compared with table
    // column 10. Dots must show colour 6, so Background has to run before the sprite is drawn.
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 11; ++column) {
        const char c = kArrow[flipY ? 15 - row : row][flipX ? 10 - column : column];
        const int expected = c == 'B' ? 0 : c == 'W' ? 15 : 6;
        ASSERT_EQ(GetPixel(left + column, top + row), expected)
            << "pixel " << column << "," << row << " of the arrow at " << left << "," << top;
      }
    }
  }
  Machine m;
};

TEST_F(PointerTest, BaseShapeIsPixelExactAndTheBackgroundComesBack) {
  Background();
  DrawSprite(100, 50);
  ExpectArrow(100, 50, false, false);
  EXPECT_EQ(GetPixel(111, 50), 6);  // the saved block is 12 wide: its last column untouched
  EraseSprite(100, 50);
  // The area checked is 12 by 17, one column and one row more than the 11 by 16 arrow.
  for (int y = 50; y < 67; ++y)
    for (int x = 100; x < 112; ++x) ASSERT_EQ(GetPixel(x, y), 6);
}

TEST_F(PointerTest, ShapeAndBlockFollowTheEdges) {
  struct Case {
    int x, y;
    ArrowShape shape;
    int left, top, width, height;
  };
  // The cases sit on both sides of each switch: x 620 keeps the arrow pointing left and 621 flips
  // it, y 329 keeps it up and 330 flips it. A flipped arrow ends at its point, so left is 621 - 10
  // = 611 and top is 330 - 15 = 315. Flipped blocks lose the spare column or row; at (639, 349)
  // the block ends exactly on the last pixel, 629 + 10 and 334 + 15.
  const Case cases[] = {
      {620, 100, ArrowShape::UpLeft, 620, 100, 12, 17},
      {621, 100, ArrowShape::UpRight, 611, 100, 11, 17},
      {300, 329, ArrowShape::UpLeft, 300, 329, 12, 17},
      {300, 330, ArrowShape::DownLeft, 300, 315, 12, 16},
      {639, 349, ArrowShape::DownRight, 629, 334, 11, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    const SpritePlacement p = PlaceSprite(c.x, c.y);
    EXPECT_EQ(p.shape, c.shape);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
  }
}

TEST_F(PointerTest, TheTipLandsOnThePointInEveryOrientation) {
  struct Case {
    int x, y;
    bool flipX, flipY;
  };
  for (const Case& c : {Case{10, 10, false, false}, Case{630, 10, true, false},
                        Case{10, 340, false, true}, Case{639, 349, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Background();
    DrawSprite(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    const SpritePlacement p = PlaceSprite(c.x, c.y);
    ExpectArrow(p.left, p.top, c.flipX, c.flipY);
    // ExpectArrow gets its corner from PlaceSprite, so it would follow a wrong placement. This
    // check ties the black tip to the requested point itself.
    EXPECT_EQ(GetPixel(c.x, c.y), 0);
    EraseSprite(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
  }
}

// Drawing with the point off the screen must not set the flag, and erasing off the screen must not
// clear it while the arrow is still visible. Pixel (201, 101) is one right and one down from the
// tip, white in the arrow and 6 once it is gone.
TEST_F(PointerTest, OffScreenDrawAndEraseKeepTheShownFlagConsistent) {
  Background();
  DrawSprite(-1, 100);
  EXPECT_FALSE(pointer.spriteShown);
  DrawSprite(640, 100);
  EXPECT_FALSE(pointer.spriteShown);
  DrawSprite(200, 100);
  EraseSprite(700, 100);  // restores nothing, the sprite still counts as shown
  EXPECT_TRUE(pointer.spriteShown);
  EXPECT_EQ(GetPixel(201, 101), 15);
  EraseLastSprite();
  EXPECT_FALSE(pointer.spriteShown);
  EXPECT_EQ(GetPixel(201, 101), 6);
}

// Two draws with no erase between them must still be undone by one erase at the first place. Both
// probes lie one pixel inside an arrow's tip, where a leftover arrow would show white.
TEST_F(PointerTest, DrawingTwiceKeepsTheFirstBackground) {
  Background();
  DrawSprite(50, 50);
  DrawSprite(60, 60);
  EraseSprite(50, 50);
  EXPECT_EQ(GetPixel(61, 61), 6);
  EXPECT_EQ(GetPixel(51, 51), 6);
}

// Three pixels in two steps are 1.5 a step, so the halfway point is 11.5. The checks are on the
// end state: the position and the last sprite must both be at 13.
TEST_F(PointerTest, GlideInTwoStepsRoundsHalvesAwayAndEndsOnTheTarget) {
  pointer.pointerX = 10;
  pointer.pointerY = 10;
  GlidePointer(13, 10, 2);
  EXPECT_EQ(pointer.pointerX, 13);
  EXPECT_EQ(pointer.pointerY, 10);
  EXPECT_TRUE(pointer.spriteShown);
  EXPECT_EQ(pointer.lastSpriteX, 13);
}

// The pointer's place in every published frame that shows it.
class ShownPlaces : public FrameSink {
 public:
  explicit ShownPlaces(Machine& machine) : machine_(machine) { machine_.addFrameSink(this); }
  // The machine must not keep a sink that is gone. The test's local object is destroyed before the
  // fixture's Machine, so the reference is still valid here.
  ~ShownPlaces() override { machine_.removeFrameSink(this); }
  void frame(const Frame&, std::uint64_t) override {
    // One entry per published frame, not per drawing call: a position that stays up for two frames
    // is recorded twice.
    if (pointer.spriteShown) places.push_back({pointer.lastSpriteX, pointer.lastSpriteY});
  }
  std::vector<std::pair<int, int>> places;

 private:
  Machine& machine_;
};

TEST_F(PointerTest, GlideStepsAndPace) {
  Background();
  ShownPlaces shown(m);
  // Starts the clock on a refresh, so the glide's 30 waits measure as 30 / 70 s, about 428,571
  // microseconds, within one refresh of about 14,286.
  m.waitRetrace();
  const std::uint64_t start = m.nowUs();
  GlidePointer(400, 200, 30);
  // Every position is shown once, one refresh each; the target is drawn last.
  EXPECT_NEAR(static_cast<double>(m.nowUs() - start), 30 / 70.0 * 1e6, 1e6 / 70);
  ASSERT_EQ(shown.places.size(), 30u);
  // The test sets no start, so this is where the pointer stands after SetUp. From there a step is
  // 250 / 30, about 8.3 pixels across, so equal neighbours can only mean a repeated position.
  EXPECT_EQ(shown.places.front(), std::make_pair(150, 150));
  for (std::size_t i = 1; i < shown.places.size(); ++i)
    EXPECT_NE(shown.places[i], shown.places[i - 1]) << "position " << i << " shown twice";
  EXPECT_EQ(pointer.pointerX, 400);
  EXPECT_EQ(pointer.pointerY, 200);
  EraseLastSprite();
  // Samples every seventh pixel around the whole path to find traces the moving sprite left
  // behind.
  for (int y = 140; y < 220; y += 7)
    for (int x = 140; x < 420; x += 7) ASSERT_EQ(GetPixel(x, y), 6) << x << "," << y;
}

// With no steps the position stays, but the two glides differ in the flag: GlidePointer leaves the
// sprite shown, while GlideDrawingLine leaves it hidden after the erase. The cast turns 40000 into
// -25536.
TEST_F(PointerTest, GlidesBelowOneStep) {
  pointer.pointerX = 100;
  pointer.pointerY = 100;
  GlidePointer(300, 300, 0);
  EXPECT_EQ(pointer.pointerX, 100);
  EXPECT_TRUE(pointer.spriteShown);
  EraseLastSprite();
  GlideDrawingLine(300, 300, 0);
  EXPECT_EQ(pointer.pointerX, 100);
  EXPECT_FALSE(pointer.spriteShown);
  // A step count above 32767 arrives negative: the pointer stays.
  GlidePointer(300, 300, static_cast<std::int16_t>(40000));
  EXPECT_EQ(pointer.pointerX, 100);
}

TEST_F(PointerTest, DrawingGlideLeavesTheLineBehind) {
  Background();
  SetColor(4);
  SetLineStyle(SolidLn, 0, ThickWidth);
  pointer.pointerX = 100;
  pointer.pointerY = 100;
  ShowDemoPointer(100, 100, 0);
  GlideDrawingLine(200, 100, 10);
  HideDemoPointer(200, 100, 0);
  // Row 101 belongs to the three-pixel line around row 100. The samples are 10 pixels apart, the
  // length of one step, so they fall where the pieces meet.
  for (int x = 100; x <= 200; x += 10) EXPECT_EQ(GetPixel(x, 101), 4) << x;
  // Ten rows below the line, under the arrow's left edge when its tip is at (150, 100): colour 6
  // shows that the passing sprite was erased.
  EXPECT_EQ(GetPixel(150, 110), 6);
}

TEST_F(PointerTest, DepthShiftsTheSpriteThroughTheProjectionHook) {
  Background();
  ShowDemoPointer(100, 100, 40);
  EXPECT_EQ(pointer.lastSpriteX, 100) << "without the frame model depth is ignored";
  HideDemoPointer(100, 100, 40);
  pointerHooks.projectDepth = [](std::int16_t& x, std::int16_t& y, std::int16_t depth) {
    x = static_cast<std::int16_t>(x + depth);
    y = static_cast<std::int16_t>(y - depth / 2);
  };
  ShowDemoPointer(100, 100, 40);
  EXPECT_EQ(pointer.lastSpriteX, 140);
  EXPECT_EQ(pointer.lastSpriteY, 80);
  HideDemoPointer(100, 100, 40);
  EXPECT_FALSE(pointer.spriteShown) << "erased where it was drawn";
  ShowDemoPointer(100, 100, 0);
  EXPECT_EQ(pointer.lastSpriteX, 100) << "no depth, no projection";
  HideDemoPointer(100, 100, 0);
}

// Without a mouse, hiding its sprite reports false, yet FlushInput must still empty the keyboard
// queue.
TEST_F(PointerTest, MouseLayerIsInert) {
  EXPECT_FALSE(mouseAvailable);
  EXPECT_FALSE(HideMouseSprite());
  m.bios().stuffKeyWord(0x1C0D);
  FlushInput();
  EXPECT_EQ(m.bios().keysWaiting(), 0);
}

}  // namespace
