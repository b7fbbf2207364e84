// Flood fill: closed shapes, leaks, the viewport, patterns and awkward seeds.

#include "graph_fixture.h"

namespace {

// Draws outlines in colour 6, floods from a seed point with that colour as the border, and reads
// the planes back to see which pixels changed. The base SetUp runs first because it resets the
// library and enters graphics mode; only then are the drawing colour and the solid fill in colour
// 4 set. Tests pair an exact count inside the shape with a stray check outside it, so both an
// incomplete fill and a leak are caught.
class GraphFloodTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    SetColor(6);
    SetFillStyle(SolidFill, 4);
  }
};

TEST_F(GraphFloodTest, FillsAClosedShapeUpToTheBorder) {
  Rectangle(100, 100, 200, 150);
  // Other colours inside are no obstacle.
  setPixel(150, 120, 3);
  setPixel(101, 101, 12);
  FloodFill(150, 125, 6);
  EXPECT_EQ(count(101, 101, 199, 149, 4), 99 * 49);
  EXPECT_EQ(count(100, 100, 200, 100, 6), 101) << "the border stays";
  EXPECT_EQ(strayOutside(100, 100, 200, 150, 0), 0);
}

TEST_F(GraphFloodTest, DiagonalBordersHold) {
  const PointType triangle[] = {{100, 100}, {300, 130}, {160, 300}, {100, 100}};
  DrawPoly(4, triangle);
  FloodFill(170, 160, 6);
  EXPECT_EQ(pixel(170, 160), 4);
  EXPECT_EQ(pixel(100, 300), 0);
  EXPECT_EQ(pixel(300, 100), 0);
  EXPECT_EQ(count(0, 0, 639, 99, 4), 0);
  EXPECT_EQ(strayOutside(100, 100, 300, 300, 0), 0);
}

TEST_F(GraphFloodTest, ALeakFillsUpToTheNextBorder) {
  Rectangle(50, 50, 300, 250);
  Rectangle(100, 100, 200, 150);
  PutPixel(200, 125, 0);  // a gap in the inner border
  FloodFill(150, 125, 6);
  EXPECT_EQ(pixel(150, 125), 4);
  EXPECT_EQ(pixel(250, 200), 4) << "leaked into the outer rectangle";
  EXPECT_EQ(pixel(200, 125), 4) << "through the gap";
  EXPECT_EQ(strayOutside(50, 50, 300, 250, 0), 0) << "but no further";
}

TEST_F(GraphFloodTest, StaysInsideTheViewport) {
  Rectangle(100, 100, 200, 150);
  SetViewPort(0, 0, 150, 349, ClipOn);
  FloodFill(120, 125, 6);
  // The viewport's right edge at 150 cuts the interior 101..199: 50 columns are filled and the 49
  // beyond it stay black.
  EXPECT_EQ(count(101, 101, 150, 149, 4), 50 * 49);
  EXPECT_EQ(count(151, 101, 199, 149, 0), 49 * 49);
  SetViewPort(10, 10, 150, 349, ClipOn);
  // Seeds are relative to the viewport, so (200, 0) means screen pixel (210, 10), right of the
  // edge at 150.
  FloodFill(200, 0, 6);  // the seed is outside the viewport
  EXPECT_EQ(pixel(210, 10), 0);
}

TEST_F(GraphFloodTest, PatternInTheBorderColourDoesNotRunAway) {
  Rectangle(100, 100, 200, 150);
  SetFillStyle(XHatchFill, 6);  // the pattern paints the border colour itself
  // Painted pixels look like border here, so the fill cannot tell from colour alone where it has
  // been.
  FloodFill(150, 125, 6);
  FillPatternType hatch{};
  for (int y = 101; y <= 149; ++y)
    for (int x = 101; x <= 199; ++x) {
      const int c = pixel(x, y);
      ASSERT_TRUE(c == 6 || c == 0) << x << "," << y;
    }
  EXPECT_GT(count(101, 101, 199, 149, 6), 0);
  EXPECT_GT(count(101, 101, 199, 149, 0), 0);
  EXPECT_EQ(strayOutside(100, 100, 200, 150, 0), 0);
  GetFillPattern(hatch);  // the user pattern is untouched by the predefined fill
  EXPECT_EQ(hatch[0], 0xFF);
}

TEST_F(GraphFloodTest, SeedOnTheBorderFillsNothing) {
  Rectangle(100, 100, 200, 150);
  const auto before = snapshot();
  FloodFill(100, 120, 6);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(GraphFloodTest, OpenScreenFillsEverything) {
  // No border exists, so the screen edges alone must end the fill.
  FloodFill(320, 175, 6);
  EXPECT_EQ(count(0, 0, 639, 349, 4), 640 * 350);
}

}  // namespace
