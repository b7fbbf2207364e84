// Lines and outlines: write modes, styles, thickness, clipping, rectangles, polylines,
// circles, arcs and ellipses.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph_fixture.h"

namespace {

using GraphLinesTest = GraphTest;

// Paints the page in one colour, draws a horizontal line over it and compares both the line and
// its surroundings with what the write mode should leave.
TEST_F(GraphLinesTest, WriteModes) {
  struct Case {
    int mode, below, color, expected;
  };
  // XOR combines the bits of the two colours: 3 is 0011 and 5 is 0101, giving 0110 = 6, and 9 over
  // 9 gives 0. In CopyPut the old pixel has no say, so drawing in colour 0 blanks the 9.
  const Case cases[] = {{CopyPut, 3, 5, 5},
                        {XORPut, 3, 5, 6},
                        {XORPut, 0, 9, 9},
                        {XORPut, 9, 9, 0},
                        {CopyPut, 9, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " over " + std::to_string(c.below) +
                 " colour " + std::to_string(c.color));
    paintPage(c.below);
    SetWriteMode(c.mode);
    SetColor(c.color);
    Line(20, 30, 60, 30);
    // Both end points belong to the line, so x from 20 to 60 makes 60 - 20 + 1 = 41 pixels.
    EXPECT_EQ(count(20, 30, 60, 30, c.expected), 41);
    EXPECT_EQ(strayOutside(20, 30, 60, 30, c.below), 0);
  }
}

TEST_F(GraphLinesTest, FiguresDrawnTwiceInXorLeaveTheScreenUnchanged) {
  // The lambdas set their own line style where they need one; write mode and colour come from the
  // loop, so a figure must not change them.
  const std::pair<const char*, std::function<void()>> figures[] = {
      {"thin line", [] { Line(13, 7, 301, 200); }},
      {"one-point line", [] { Line(0, 0, 0, 0); }},
      {"thick patterned line",
       [] {
         SetLineStyle(UserBitLn, 0xF3C5, ThickWidth);
         Line(600, 10, 20, 340);
       }},
      {"rectangle", [] { Rectangle(50, 60, 250, 160); }},
      {"thick rectangle",
       [] {
         SetLineStyle(SolidLn, 0, ThickWidth);
         Rectangle(50, 60, 250, 160);
       }},
      {"polyline back to its start",
       [] {
         const PointType points[] = {{10, 10}, {200, 40}, {120, 300}, {10, 10}};
         DrawPoly(4, points);
       }},
  };
  for (const auto& [name, draw] : figures) {
    SCOPED_TRACE(name);
    // Drops the line style left by the previous figure. It also puts back CopyPut and the default
    // colour, so XORPut and colour 11 have to be set after it.
    GraphDefaults();
    paintPage(0, 77);
    const auto before = snapshot();
    SetWriteMode(XORPut);
    SetColor(11);
    draw();
    // Without this check a figure that draws nothing would pass, since the screen would be
    // unchanged after the second call as well.
    EXPECT_NE(snapshot(), before);
    draw();
    EXPECT_EQ(snapshot(), before);
  }
}

// A corner belongs to two sides. If both sides inverted it, 6 XOR 6 would give 0 and the corner
// would vanish, so the shared pixels must be drawn a single time.
TEST_F(GraphLinesTest, XorRectangleInvertsEveryOutlinePixelOnce) {
  SetWriteMode(XORPut);
  SetColor(6);
  Rectangle(10, 20, 30, 40);
  EXPECT_EQ(pixel(10, 20), 6) << "corners stay visible";
  EXPECT_EQ(pixel(30, 40), 6);
  // A side counted with both of its corners: 30 - 10 + 1 = 21 pixels.
  EXPECT_EQ(count(10, 20, 30, 20, 6), 21);
  EXPECT_EQ(count(10, 20, 10, 40, 6), 21);
  EXPECT_EQ(count(11, 21, 29, 39, 0), 19 * 19);
  EXPECT_EQ(strayOutside(10, 20, 30, 40, 0), 0);
}

TEST_F(GraphLinesTest, ProbeOfTheWriteModeWithAOnePointLine) {
  // The toolkit finds the write mode by drawing a one-point line twice over colour 1.
  for (int mode : {CopyPut, XORPut}) {
    SCOPED_TRACE(mode);
    SetWriteMode(mode);
    PutPixel(0, 0, 1);
    SetColor(2);
    Line(0, 0, 0, 0);
    Line(0, 0, 0, 0);
    // In XOR the pixel goes 1, then 1 XOR 2 = 3, then 3 XOR 2 = 1, back where it began. CopyPut
    // leaves the 2. This works only if a one-point line touches its pixel once per call.
    EXPECT_EQ(GetPixel(0, 0), mode == XORPut ? 1 : 2);
  }
}

TEST_F(GraphLinesTest, PatternRunsAlongTheLineMostSignificantBitFirst) {
  SetLineStyle(UserBitLn, 0xF0A5, NormWidth);
  Line(100, 10, 131, 10);  // 32 steps: the pattern twice
  // The vertical line must show the same bits, because the pattern is indexed by the step along
  // the line and not by the screen column.
  Line(5, 100, 5, 131);
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    // Step 0 takes bit 15, step 15 takes bit 0 and step 16 starts again at bit 15. 0xF0A5 is 1111
    // 0000 1010 0101, so steps 0 to 3 are lit and steps 4 to 7 are dark.
    const bool on = (0xF0A5 >> (15 - i % 16)) & 1;
    EXPECT_EQ(pixel(100 + i, 10), on ? 15 : 0);
    EXPECT_EQ(pixel(5, 100 + i), on ? 15 : 0);
  }
  LineSettingsType line{};
  GetLineSettings(line);
  EXPECT_EQ(line.lineStyle, UserBitLn);
  EXPECT_EQ(line.pattern, 0xF0A5);
}

TEST_F(GraphLinesTest, PredefinedStylesAreDotsAndDashes) {
  // The pattern argument is 0 here and pixels are still expected, so a predefined style must bring
  // its own bits and ignore the argument.
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 5, 15, 5);
  for (int x = 0; x < 16; ++x) {
    SCOPED_TRACE(x);
    // Two pixels on, two off: x = 0 and 1 are lit, 2 and 3 dark, 4 and 5 lit again.
    EXPECT_EQ(pixel(x, 5), x % 4 < 2 ? 15 : 0);
  }
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(0, 6, 15, 6);
  // The exact dash is left open: more than half of the 16 pixels must be lit, but not the whole
  // run.
  EXPECT_GT(count(0, 6, 15, 6, 15), 8);
  EXPECT_LT(count(0, 6, 15, 6, 15), 16);
}

TEST_F(GraphLinesTest, ThickLinesAreThreePixelsAcrossTheMajorAxis) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(100, 50, 200, 50);
  // Rows 49 to 51 over columns 100 to 200. The thickness grows across the line only, so the stray
  // check also fails if the ends become longer.
  EXPECT_EQ(count(100, 49, 200, 51, 15), 3 * 101);
  EXPECT_EQ(strayOutside(100, 49, 200, 51, 0), 0);

  paintPage(0);
  Line(300, 100, 300, 150);
  EXPECT_EQ(count(299, 100, 301, 150, 15), 3 * 51);
  EXPECT_EQ(strayOutside(299, 100, 301, 150, 0), 0);

  paintPage(0);
  Line(10, 10, 40, 20);  // mostly across: three pixels in every column
  for (int x = 10; x <= 40; ++x) {
    SCOPED_TRACE(x);
    // Counting over the full height of the column catches a fourth pixel as well as a missing one.
    // Thickness is measured straight down, not at right angles to the slope.
    EXPECT_EQ(count(x, 0, x, 349, 15), 3);
  }
}

TEST_F(GraphLinesTest, LinesEndAtBothEndPoints) {
  Line(40, 30, 10, 20);
  EXPECT_EQ(pixel(40, 30), 15);
  EXPECT_EQ(pixel(10, 20), 15);
  // The line spans 30 columns and 10 rows, so x is the major axis and a column holds exactly one
  // pixel, with no doubled steps where y changes.
  for (int x = 10; x <= 40; ++x) EXPECT_EQ(count(x, 20, x, 30, 15), 1) << x;
  EXPECT_EQ(strayOutside(10, 20, 40, 30, 0), 0);
}

// Random lines of every slope, some reaching beyond the screen, from a fixed seed.
struct RandomLine {
  int x1, y1, x2, y2;
};
// The generator is seeded anew on each call, so both thicknesses in a test see the same lines, and
// a shorter list is the beginning of a longer one.
std::vector<RandomLine> randomLines(int n) {
  std::mt19937 rng(1987);
  // The ranges reach 40 pixels past each edge of the 640 x 350 screen, so clipping is exercised
  // too.
  std::uniform_int_distribution<int> x(-40, 679), y(-40, 389), shortStep(-12, 12);
  std::vector<RandomLine> lines;
  for (int i = 0; i < n; ++i) {
    const int x1 = x(rng), y1 = y(rng);
    // Every third line is short, where the rounding of each step shows most.
    if (i % 3 == 0) {
      // Both offsets may be 0, which makes a one-point line. Values in braces are evaluated from
      // left to right, so the order of the random draws is fixed.
      lines.push_back({x1, y1, x1 + shortStep(rng), y1 + shortStep(rng)});
    } else {
      lines.push_back({x1, y1, x(rng), y(rng)});
    }
  }
  return lines;
}

std::string describe(const RandomLine& l) {
  return "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) +
         "," + std::to_string(l.y2) + ")";
}

// Draws a line from a to b and then from b to a. Both directions must round halfway steps to the
// same pixels, or XOR leaves dots behind instead of cancelling.
TEST_F(GraphLinesTest, XorLineErasedFromItsOtherEndLeavesNothing) {
  const auto before = snapshot();
  SetWriteMode(XORPut);
  SetColor(13);
  for (int thickness : {NormWidth, ThickWidth}) {
    SetLineStyle(SolidLn, 0, thickness);
    int debris = 0;
    std::string first;
    for (const RandomLine& l : randomLines(300)) {
      Line(l.x1, l.y1, l.x2, l.y2);
      Line(l.x2, l.y2, l.x1, l.y1);
      if (snapshot() == before) continue;
      if (debris++ == 0) first = describe(l);
      // Removes the leftovers, so that one faulty line does not make the comparison fail for the
      // lines after it.
      ClearDevice();
    }
    EXPECT_EQ(debris, 0) << "thickness " << thickness << ", first at " << first;
  }
}

// The pixels of a line walked step by step from the end with the lower major coordinate,
// with the pattern counted from (x1, y1): every one of them, on the screen or not.
std::vector<std::pair<int, int>> WalkedPixels(int x1, int y1, int x2, int y2,
                                              std::uint16_t pattern) {
  // The larger distance decides the number of steps; a perfect diagonal counts as x-major. The
  // walk starts at the lower major coordinate whichever way the line was given, which makes both
  // directions choose the same pixels.
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), steps = std::max(dx, dy);
  const bool xMajor = dx >= dy;
  const bool reversed = xMajor ? x2 < x1 : y2 < y1;
  if (reversed) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  // Has to come after the swap, because the sign depends on which end the walk now starts from.
  const int minorStep = xMajor ? (y1 <= y2 ? 1 : -1) : (x1 <= x2 ? 1 : -1);
  std::vector<std::pair<int, int>> pixels;
  // The error is kept doubled to stay in whole numbers. For (0,0)-(4,2) it starts at 2 * 2 - 4 =
  // 0, and the walk gives (0,0), (1,0), (2,1), (3,1), (4,2).
  std::int64_t error = 2 * std::int64_t{minor} - major;
  for (int i = 0, along = 0, across = 0; i <= major; ++i, ++along) {
    // In a reversed walk step 0 is the line's second point, so the pattern index runs backwards.
    // For (10,0)-(0,0) the first pixel walked is x = 0 and takes index 10.
    const int bit = reversed ? steps - i : i;
    if ((pattern >> (15 - (bit & 15))) & 1) {
      pixels.push_back(xMajor ? std::pair{x1 + along, y1 + across}
                              : std::pair{x1 + across, y1 + along});
    }
    // The comparison is strict, so an exact half stays on the old minor coordinate for one more
    // step. Using >= would move those pixels and no longer match the expected tie.
    if (error > 0) {
      across += minorStep;
      error -= 2 * major;
    }
    error += 2 * minor;
  }
  return pixels;
}

// Only the part of a line that can be seen is walked, and it is the same part: lines
// reaching tens of thousands of pixels beyond the screen, patterned, with and without a
// viewport, light exactly the pixels of the whole walk that fall inside.
TEST_F(GraphLinesTest, LinesFarBeyondTheScreenLightThePixelsOfTheirWholeWalk) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> far(-14000, 14000), onX(0, 639), onY(0, 349);
  // The bits read differently from the two ends, so counting the pattern from the wrong end point
  // shows up.
  const std::uint16_t pattern = 0xE4B1;
  SetLineStyle(UserBitLn, pattern, NormWidth);
  int wrong = 0, seen = 0;
  std::string first;
  for (const bool viewport : {false, true}) {
    const int left = viewport ? 100 : 0, top = viewport ? 50 : 0;
    const int right = viewport ? 300 : 639, bottom = viewport ? 200 : 349;
    for (int n = 0; n < 200; ++n) {
      ClearDevice();
      SetViewPort(0, 0, 639, 349, true);
      if (viewport) SetViewPort(left, top, right, bottom, true);
      // Through a point of the screen, from far away to as far beyond it.
      const int x1 = far(rng), y1 = n % 3 ? far(rng) : onY(rng);
      // The second point mirrors the first through (onX, onY), so that point is the middle of the
      // line. x2 is at most 2 * 639 + 14000 = 15278, and the longest span is 29278, which still
      // fits in 16 bits.
      const RandomLine l{x1, y1, 2 * onX(rng) - x1, 2 * onY(rng) - y1};
      Line(l.x1, l.y1, l.x2, l.y2);
      // The expected screen, one byte per pixel, row by row. The walk gets coordinates with the
      // viewport's origin already added, and pixels outside the viewport are dropped afterwards,
      // so clipping cannot shift the pattern or the rounding.
      std::vector<std::uint8_t> expected(640 * 350, 0);
      for (const auto& [x, y] :
           WalkedPixels(l.x1 + left, l.y1 + top, l.x2 + left, l.y2 + top, pattern))
        if (x >= left && x <= right && y >= top && y <= bottom)
          expected[static_cast<std::size_t>(y * 640 + x)] = 15;
      bool same = true;
      for (int y = 0; y < 350 && same; ++y)
        for (int x = 0; x < 640 && same; ++x)
          same = pixel(x, y) == expected[static_cast<std::size_t>(y * 640 + x)];
      if (!same && wrong++ == 0) first = describe(l) + (viewport ? " in the viewport" : "");
      // Counts the lines that should light at least one pixel.
      seen += std::count(expected.begin(), expected.end(), 15) > 0 ? 1 : 0;
    }
  }
  SetViewPort(0, 0, 639, 349, true);
  EXPECT_EQ(wrong, 0) << "first at " << first;
  // Guards against 400 comparisons of blank screens. In the viewport the middle point is offset by
  // its origin and can fall outside it, so not every line is visible.
  EXPECT_GT(seen, 250);  // most cross what is seen
}

TEST_F(GraphLinesTest, PatternCountsFromTheFirstPointOverTheSamePixelsBothWays) {
  // Pattern and complement drawn from b to a in XOR cover the solid line from a to b, each
  // pixel once; the first point b takes the pattern's first bit.
  std::mt19937 rng(4711);
  int wrong = 0;
  std::string first;
  SetColor(1);
  for (int thickness : {NormWidth, ThickWidth}) {
    for (const RandomLine& l : randomLines(120)) {
      const auto pattern = static_cast<std::uint16_t>(rng());
      ClearDevice();
      SetWriteMode(CopyPut);
      SetLineStyle(SolidLn, 0, thickness);
      Line(l.x1, l.y1, l.x2, l.y2);
      // The reference: the solid line from a to b, in CopyPut.
      const auto solid = snapshot();
      ClearDevice();
      SetWriteMode(XORPut);
      SetLineStyle(UserBitLn, pattern, thickness);
      Line(l.x2, l.y2, l.x1, l.y1);
      const bool onScreen = l.x2 >= 0 && l.x2 < 640 && l.y2 >= 0 && l.y2 < 350;
      // Must be read before the complement is drawn, because that fills the gaps and would light
      // the start whatever the pattern. If b is off the screen there is no pixel to check.
      const bool startRight = !onScreen || (pixel(l.x2, l.y2) == 1) == ((pattern & 0x8000) != 0);
      SetLineStyle(UserBitLn, static_cast<std::uint16_t>(~pattern), thickness);
      // A pixel hit by both passes goes back to 1 XOR 1 = 0 and one hit by neither stays 0. Either
      // way the result differs from the solid line.
      Line(l.x2, l.y2, l.x1, l.y1);
      if (snapshot() == solid && startRight) continue;
      if (wrong++ == 0) first = describe(l) + " thickness " + std::to_string(thickness);
    }
  }
  EXPECT_EQ(wrong, 0) << "first at " << first;
}

TEST_F(GraphLinesTest, ThickRectanglesAreClosedFrames) {
  // A thick rectangle covers its outline one pixel to each side, corners included.
  std::mt19937 rng(305);
  // Corners stay 2 pixels inside the screen, so the frame, one pixel wider on each side, is never
  // clipped.
  std::uniform_int_distribution<int> x(2, 637), y(2, 347), size(0, 30);
  int wrongFrames = 0, blankCorners = 0;
  std::string first;
  for (int i = 0; i < 60; ++i) {
    const int x1 = x(rng), y1 = y(rng);
    // The signs for x and y change at different rates, so four consecutive values of i give the
    // four orders of the two corners. A size of 0 makes a rectangle without width or height.
    const int x2 = std::clamp(x1 + (i % 2 ? 1 : -1) * size(rng), 2, 637);
    const int y2 = std::clamp(y1 + (i % 4 < 2 ? 1 : -1) * size(rng), 2, 347);
    ClearDevice();
    SetWriteMode(i % 3 == 0 ? XORPut : CopyPut);
    SetLineStyle(SolidLn, 0, ThickWidth);
    SetColor(10);
    Rectangle(x1, y1, x2, y2);
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (const auto& [cx, cy] : {std::pair{left - 1, top - 1}, std::pair{right + 1, top - 1},
                                 std::pair{left - 1, bottom + 1}, std::pair{right + 1, bottom + 1}})
      blankCorners += pixel(cx, cy) != 10;
    int wrong = strayOutside(left - 1, top - 1, right + 1, bottom + 1, 0);
    for (int py = top - 1; py <= bottom + 1; ++py)
      for (int px = left - 1; px <= right + 1; ++px) {
        // The frame is three pixels wide, from left - 1 to left + 1 and likewise at the other
        // sides. If the sides are 2 or fewer pixels apart the bands meet and the figure is solid,
        // and in XOR the overlap must not cancel.
        const bool frame = px <= left + 1 || px >= right - 1 || py <= top + 1 || py >= bottom - 1;
        wrong += pixel(px, py) != (frame ? 10 : 0);
      }
    if (wrong && wrongFrames++ == 0)
      first = "Rectangle(" + std::to_string(x1) + "," + std::to_string(y1) + "," +
              std::to_string(x2) + "," + std::to_string(y2) + ")";
  }
  EXPECT_EQ(blankCorners, 0);
  EXPECT_EQ(wrongFrames, 0) << "first " << first;
}

TEST_F(GraphLinesTest, ThickPolylinesAreClosedWhereTheirSegmentsMeet) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  const PointType corner[] = {{50, 50}, {100, 50}, {100, 100}};
  DrawPoly(3, corner);
  EXPECT_EQ(pixel(101, 49), 15) << "outer corner of the joint";
  EXPECT_EQ(pixel(49, 49), 0) << "open ends stay square to their line";
  EXPECT_EQ(pixel(101, 101), 0);
  // Each side has 3 * 51 = 153 pixels. They share columns 99 and 100 in rows 50 and 51, which is 4
  // pixels, and the corner (101, 49) lies in neither: 306 - 4 + 1 = 303.
  EXPECT_EQ(count(49, 49, 101, 101, 15), 2 * 3 * 51 - 4 + 1)
      << "two sides, their overlap, the corner";

  paintPage(0);
  // With no bits set the sides draw nothing, so pixels found here could only come from the filling
  // of the corners.
  SetLineStyle(UserBitLn, 0x0000, ThickWidth);
  Rectangle(200, 50, 250, 100);
  EXPECT_EQ(count(199, 49, 251, 101, 15), 0) << "an empty pattern draws no corners either";
}

TEST_F(GraphLinesTest, CurrentPosition) {
  MoveTo(10, 10);
  LineTo(20, 10);
  LineRel(0, 10);
  // LineTo and LineRel have moved the position to (20, 20); MoveRel shifts it to (25, 20) without
  // drawing.
  MoveRel(5, 0);
  EXPECT_EQ(GetX(), 25);
  EXPECT_EQ(GetY(), 20);
  EXPECT_EQ(count(10, 10, 20, 10, 15), 11);
  EXPECT_EQ(count(20, 10, 20, 20, 15), 11);
  Line(0, 0, 5, 5);
  EXPECT_EQ(GetX(), 25) << "Line leaves the current position";
}

TEST_F(GraphLinesTest, ViewportClipsEveryFigure) {
  const std::pair<const char*, std::function<void()>> figures[] = {
      {"line", [] { Line(-50, 20, 300, 30); }},
      {"thick line",
       [] {
         SetLineStyle(SolidLn, 0, ThickWidth);
         Line(-50, 0, 300, 0);
       }},
      {"rectangle", [] { Rectangle(-10, -10, 50, 30); }},
      {"xor polyline",
       [] {
         SetWriteMode(XORPut);
         const PointType points[] = {{-30, -30}, {150, 20}, {20, 90}};
         DrawPoly(3, points);
       }},
      {"circle", [] { Circle(50, 25, 40); }},
      {"arc", [] { Arc(0, 0, 270, 360, 40); }},
      {"ellipse", [] { Ellipse(100, 50, 0, 360, 30, 30); }},
      {"pixel",
       [] {
         // The viewport is 100 x 50, so (100, 50) is just past its last pixel (99, 49). The pixel
         // at (0, 0) is there to satisfy the check that something was drawn.
         PutPixel(100, 50, 15);
         PutPixel(0, 0, 15);
       }},
  };
  for (const auto& [name, draw] : figures) {
    SCOPED_TRACE(name);
    // Resets style and write mode from the previous figure. It also restores the full-screen
    // viewport, so the small one has to be set after it.
    GraphDefaults();
    paintPage(0);
    SetViewPort(100, 100, 199, 149, ClipOn);
    draw();
    EXPECT_EQ(strayOutside(100, 100, 199, 149, 0), 0);
    EXPECT_GT(count(100, 100, 199, 149, 15), 0);
  }
}

TEST_F(GraphLinesTest, WithoutClippingFiguresReachBeyondTheViewport) {
  SetViewPort(100, 100, 199, 149, ClipOff);
  Line(-50, 0, 150, 0);
  // The viewport still moves the origin: x from -50 to 150 becomes 50 to 250 on the screen, 201
  // pixels.
  EXPECT_EQ(count(50, 100, 250, 100, 15), 201);
  Line(-200, 10, 1000, 10);  // reaches beyond the screen: stops at its edges
  EXPECT_EQ(count(0, 110, 639, 110, 15), 640);
}

TEST_F(GraphLinesTest, CircleIsSquashedByTheAspectRatio) {
  Circle(320, 175, 100);
  // 100 across, 78 up and down (aspect 7750 / 10000).
  EXPECT_EQ(pixel(420, 175), 15);
  EXPECT_EQ(pixel(220, 175), 15);
  // 100 * 0.775 = 77.5 is rounded up to 78, which puts the top at 175 - 78 = 97 and the bottom at
  // 253.
  EXPECT_EQ(pixel(320, 97), 15);
  EXPECT_EQ(pixel(320, 253), 15);
  EXPECT_EQ(strayOutside(220, 97, 420, 253, 0), 0);
  EXPECT_EQ(count(300, 150, 340, 200, 15), 0) << "only the outline";
  for (int y = 97; y <= 253; ++y)
    for (int x = 220; x <= 420; ++x)
      if (pixel(x, y) == 15) {
        // Mirrors the pixel about the centre: 640 - x about x = 320 and 350 - y about y = 175.
        ASSERT_EQ(pixel(640 - x, y), 15) << x << "," << y;
        ASSERT_EQ(pixel(x, 350 - y), 15) << x << "," << y;
      }
}

TEST_F(GraphLinesTest, OutlineHasNoGaps) {
  Circle(200, 150, 60);
  // Every outline pixel has an outline neighbour on both sides: no gaps, no stray dots.
  for (int y = 100; y <= 200; ++y)
    for (int x = 130; x <= 270; ++x) {
      if (pixel(x, y) != 15) continue;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && pixel(x + dx, y + dy) == 15;
      // A pixel beside a gap has one neighbour left, and a stray dot has none.
      ASSERT_GE(neighbours, 2) << x << "," << y;
    }
}

TEST_F(GraphLinesTest, ArcsFollowTheAngles) {
  struct Case {
    int start, end;
    int left, top, right, bottom;  // the quarter the arc must stay in
  };
  // Angles run counterclockwise from the right, and y grows downwards, so 0 to 90 is the upper
  // right quarter. An end below the start, as in 270 to 90, passes through 0.
  const Case cases[] = {
      {0, 90, 320, 100, 420, 175},    {90, 180, 220, 100, 320, 175}, {180, 270, 220, 175, 320, 250},
      {270, 360, 320, 175, 420, 250}, {270, 90, 320, 100, 420, 250},  // through 0: the right half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
    paintPage(0);
    Arc(320, 175, c.start, c.end, 80);
    EXPECT_EQ(strayOutside(c.left, c.top, c.right, c.bottom, 0), 0);
    EXPECT_GT(count(c.left, c.top, c.right, c.bottom, 15), 60);
  }
}

TEST_F(GraphLinesTest, EllipseExtents) {
  // Both radii are used as given, without the aspect ratio that Circle applies: 10 up from y = 100
  // is 90.
  Ellipse(100, 100, 0, 360, 30, 10);
  EXPECT_EQ(strayOutside(70, 90, 130, 110, 0), 0);
  EXPECT_EQ(pixel(70, 100), 15);
  EXPECT_EQ(pixel(130, 100), 15);
  EXPECT_EQ(pixel(100, 90), 15);
  EXPECT_EQ(pixel(100, 110), 15);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Ellipse(300, 100, 0, 360, 30, 10);
  EXPECT_EQ(pixel(331, 100), 15) << "thick outlines grow a pixel outwards";
  EXPECT_EQ(pixel(300, 89), 15);
  EXPECT_EQ(pixel(300, 100), 0);
}

TEST_F(GraphLinesTest, ArcCoordsAreTheCentreAndTheEndsOfTheLastArc) {
  SetViewPort(10, 20, 400, 300, ClipOn);
  Arc(100, 100, 0, 90, 50);  // 50 across, 39 up
  ArcCoordsType arc{};
  GetArcCoords(arc);
  EXPECT_EQ(arc.x, 100);
  EXPECT_EQ(arc.y, 100);
  // The coordinates are relative to the viewport, whose origin (10, 20) is added for the pixel
  // checks below: (150, 100) is (160, 120) on the screen.
  EXPECT_EQ(arc.xStart, 150);
  EXPECT_EQ(arc.yStart, 100);
  EXPECT_EQ(arc.xEnd, 100);
  EXPECT_EQ(arc.yEnd, 61);
  EXPECT_EQ(pixel(160, 120), 15) << "the start is on the arc";
  EXPECT_EQ(pixel(110, 81), 15) << "the end is on the arc";
  // Ellipse replaces the stored arc as well. 180 degrees lies at 200 - 30 = 170, and 270 degrees
  // lies below the centre at 50 + 20 = 70.
  Ellipse(200, 50, 180, 270, 30, 20);
  GetArcCoords(arc);
  EXPECT_EQ(arc.xStart, 170);
  EXPECT_EQ(arc.yStart, 50);
  EXPECT_EQ(arc.xEnd, 200);
  EXPECT_EQ(arc.yEnd, 70);
}

}  // namespace
