// Fills: bars and their patterns, 3-D bars, filled polygons, filled ellipses, pie slices
// and clearing.

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph_fixture.h"

namespace {

using GraphFillsTest = GraphTest;

// A filled figure and the outline operations that draw its outline with the same geometry.
struct FilledFigure {
  std::string name;
  // Inclusive screen coordinates, 3 pixels wider than the figure on each side. Thick lines then
  // stay inside, and a free border remains from which the outside can be traced.
  int left, top, right, bottom;  // bounds both drawings
  // Both drawings run long after the figure was made, so they hold copies of its coordinates and
  // must set the line style they need themselves.
  std::function<void()> outline;
  std::function<void()> filled;
  // When false, only leaking is checked, and the outline serves merely as the border that the fill
  // may not cross.
  bool outlined;  // the filled figure draws that outline over its fill
};

// op has to end in "(": this tells the first argument, which gets no comma, from the later ones,
// as in "Bar(1,2,3,4) thickness 1". The test also groups its results by the text before that
// bracket.
std::string figureName(const char* op, std::initializer_list<int> args, int thickness) {
  std::string name = op;
  for (int a : args) name += (name.back() == '(' ? "" : ",") + std::to_string(a);
  return name + ") thickness " + std::to_string(thickness);
}

// Random figures of every kind from a fixed seed, alternately thin and thick, all well away
// from the edges of the screen.
std::vector<FilledFigure> randomFigures() {
  // The fixed seed repeats the same figures on each run with the same standard library. Each draw
  // moves the generator on, so adding or reordering one changes all figures after it.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> x(12, 627), y(12, 337), angle(0, 359), size(-100, 100);
  std::vector<FilledFigure> figures;
  // Looks at how many figures are in the list so far: an even count gives NormWidth, an odd one
  // ThickWidth. The value must therefore be taken before the new figure is pushed.
  auto thickness = [&figures] { return figures.size() % 2 ? ThickWidth : NormWidth; };
  // The returned function keeps its own copy of the width, so it stays valid after the loop has
  // moved on.
  auto lineStyle = [](int t) { return [t] { SetLineStyle(SolidLn, 0, t); }; };
  for (int i = 0; i < 300; ++i) {
    const int x0 = x(rng), y0 = y(rng);
    // Moves a coordinate by up to 100 either way and holds it within the margins: 620 + 80 becomes
    // 627. It captures by reference and must not outlive this pass of the loop.
    auto near = [&](int v, int low, int high) {
      return static_cast<std::int16_t>(std::clamp(v + size(rng), low, high));
    };
    // Values in a braced list are evaluated from left to right, so the order of the random draws
    // is fixed.
    const PointType p[] = {{static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0)},
                           {near(x0, 12, 627), near(y0, 12, 337)},
                           {near(x0, 12, 627), near(y0, 12, 337)}};
    const int t = thickness();
    const auto style = lineStyle(t);
    figures.push_back(
        {figureName("FillPoly(", {p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y}, t),
         std::min({p[0].x, p[1].x, p[2].x}) - 3, std::min({p[0].y, p[1].y, p[2].y}) - 3,
         std::max({p[0].x, p[1].x, p[2].x}) + 3, std::max({p[0].y, p[1].y, p[2].y}) + 3,
         [=] {
           style();
           // DrawPoly only joins the points it is given, so the first one is repeated to close the
           // triangle. FillPoly closes its three points itself.
           const PointType closed[] = {p[0], p[1], p[2], p[0]};
           DrawPoly(4, closed);
         },
         [=] {
           style();
           FillPoly(3, p);
         },
         true});
  }
  // Sectors of any size and angle, then small ones, then narrow ones.
  for (int i = 0; i < 500; ++i) {
    const int cx = x(rng), cy = y(rng);
    // The distance to the nearest screen edge, less 4, keeps the box with its margin of 3 on the
    // screen. A centre at x = 12 allows a radius of 8 at most, and the box then starts at 12 - 8 -
    // 3 = 1.
    const int room = std::min({cx, 639 - cx, cy, 349 - cy}) - 4;
    // Passes 300 to 399 are limited to radius 12. The lower bound is 0, so sectors that shrink to
    // a point occur too.
    const int r =
        std::uniform_int_distribution<int>(0, std::min(room, i / 100 == 3 ? 12 : 100))(rng);
    const int st = angle(rng), t = thickness();
    // The first 400 sectors take any end angle, also one below the start, which makes them run
    // through 0 degrees. The last 100 span 0 to 3 degrees, and their end may go past 359, as in
    // 359 + 3 = 362.
    const int end = i < 400 ? angle(rng) : st + std::uniform_int_distribution<int>(0, 3)(rng);
    const auto style = lineStyle(t);
    figures.push_back({figureName("PieSlice(", {cx, cy, st, end, r}, t), cx - r - 3, cy - r - 3,
                       cx + r + 3, cy + r + 3,
                       [=] {
                         style();
                         Arc(cx, cy, st, end, r);
                         ArcCoordsType arc{};
                         // GetArcCoords reports the arc drawn last, so it must follow Arc
                         // directly. The radii then meet the exact pixels where the arc begins and
                         // ends, not points computed a second time.
                         GetArcCoords(arc);
                         const PointType radii[] = {
                             {arc.xStart, arc.yStart}, {arc.x, arc.y}, {arc.xEnd, arc.yEnd}};
                         // Three points give two lines, from the start of the arc to the centre
                         // and on to its end.
                         DrawPoly(3, radii);
                       },
                       [=] {
                         style();
                         PieSlice(cx, cy, st, end, r);
                       },
                       true});
  }
  for (int i = 0; i < 100; ++i) {
    const int cx = x(rng), cy = y(rng);
    // The cap of 84 and the 4 taken off limit the radius to 80, and less near an edge: at x = 12
    // it is 8 at most.
    const int rx = std::uniform_int_distribution<int>(0, std::min({cx, 639 - cx, 84}) - 4)(rng);
    const int ry = std::uniform_int_distribution<int>(0, std::min({cy, 349 - cy, 84}) - 4)(rng);
    const int t = thickness();
    const auto style = lineStyle(t);
    figures.push_back({figureName("FillEllipse(", {cx, cy, rx, ry}, t), cx - rx - 3, cy - ry - 3,
                       cx + rx + 3, cy + ry + 3,
                       [=] {
                         style();
                         Ellipse(cx, cy, 0, 360, rx, ry);
                       },
                       [=] {
                         style();
                         FillEllipse(cx, cy, rx, ry);
                       },
                       true});
    // The smaller radius fits the room measured for both directions, so the same centre also
    // serves a full circle. A pie slice from 0 to 360 degrees is compared with Circle alone, as it
    // draws no radii.
    const int r = std::min(rx, ry);
    figures.push_back({figureName("PieSlice(", {cx, cy, 0, 360, r}, t), cx - r - 3, cy - r - 3,
                       cx + r + 3, cy + r + 3,
                       [=] {
                         style();
                         Circle(cx, cy, r);
                       },
                       [=] {
                         style();
                         PieSlice(cx, cy, 0, 360, r);
                       },
                       true});
  }
  for (int i = 0; i < 100; ++i) {
    const int x1 = x(rng), y1 = y(rng), t = thickness();
    const int x2 = std::clamp(x1 + size(rng), 12, 627), y2 = std::clamp(y1 + size(rng), 12, 337);
    const auto style = lineStyle(t);
    // The corners come in any order and the drawing calls receive them unsorted; only the box
    // needs them sorted.
    const int left = std::min(x1, x2) - 3, top = std::min(y1, y2) - 3;
    const int right = std::max(x1, x2) + 3, bottom = std::max(y1, y2) + 3;
    const auto rectangle = [=] {
      style();
      Rectangle(x1, y1, x2, y2);
    };
    figures.push_back({figureName("Bar3D(", {x1, y1, x2, y2}, t), left, top, right, bottom,
                       rectangle,
                       [=] {
                         style();
                         // With depth 0 and no top, only the front face remains, which makes a
                         // plain Rectangle the right reference.
                         Bar3D(x1, y1, x2, y2, 0, TopOff);
                       },
                       true});
    // Bar has no outline of its own and ignores the line style, so its fill is only held against
    // the rectangle's border.
    figures.push_back({figureName("Bar(", {x1, y1, x2, y2}, t), left, top, right, bottom, rectangle,
                       [=] { Bar(x1, y1, x2, y2); }, false});
  }
  return figures;
}

// Checks filled figures against their outlines pixel by pixel.
class FillInsideOutlineTest : public GraphTest {
 protected:
  // Colours of the figure's box, row by row.
  std::vector<std::uint8_t> colours(const FilledFigure& f) {
    // Reads the plane memory directly instead of asking the graphics calls under test. Bit 7 of a
    // byte is its leftmost pixel, so x = 10 is bit 5 of byte 1. Plane p supplies bit p of the
    // colour: colour 9 is set in planes 0 and 3.
    const std::uint8_t* planes[4];
    for (int p = 0; p < 4; ++p) planes[p] = machine.ega().plane(p);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>((f.right - f.left + 1) * (f.bottom - f.top + 1)));
    for (int y = f.top; y <= f.bottom; ++y)
      for (int x = f.left; x <= f.right; ++x) {
        const int offset = y * Ega::kBytesPerRow + x / 8, shift = 7 - x % 8;
        int colour = 0;
        for (int p = 0; p < 4; ++p) colour |= ((planes[p][offset] >> shift) & 1) << p;
        out.push_back(static_cast<std::uint8_t>(colour));
      }
    return out;
  }

  // True when page 0 has nothing but colour 0 outside the figure's box.
  bool blankOutside(const FilledFigure& f) {
    // Wipes the box and then expects the whole page to be zero, so whatever is left was drawn
    // outside. This destroys the picture, so colours() has to be called first. It also leaves
    // another fill style behind, and it relies on Bar clearing exactly its rectangle.
    SetFillStyle(EmptyFill, 0);
    Bar(f.left, f.top, f.right, f.bottom);
    for (int p = 0; p < 4; ++p) {
      const std::uint8_t* plane = machine.ega().plane(p);
      if (!std::all_of(plane, plane + Ega::kPageBytes, [](std::uint8_t b) { return b == 0; }))
        return false;
    }
    return true;
  }

  // Marks the pixels of the box reachable from its edge by steps up, down, left and right
  // without touching a pixel of the wall colour: the outside of a closed outline.
  static std::vector<std::uint8_t> outside(const FilledFigure& f,
                                           const std::vector<std::uint8_t>& box, int wall) {
    const int w = f.right - f.left + 1, h = f.bottom - f.top + 1;
    std::vector<std::uint8_t> seen(box.size());
    std::vector<std::pair<int, int>> todo;
    // A pixel is marked when it is put on the list, not when it is taken off, so it gets there
    // once at most and the loop below must end. Positions beyond the box and wall pixels are
    // ignored.
    auto visit = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h) return;
      const std::size_t i = static_cast<std::size_t>(y * w + x);
      if (seen[i] || box[i] == wall) return;
      seen[i] = 1;
      todo.emplace_back(x, y);
    };
    // Starting from the whole border, not from one corner, also reaches areas that the outline
    // cuts off from each other.
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!todo.empty()) {
      // Copies the pair, as a reference to the last element would dangle after pop_back.
      const auto [x, y] = todo.back();
      todo.pop_back();
      // Without diagonal steps, an outline whose pixels touch only at their corners still holds as
      // a wall.
      visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
    }
    return seen;
  }
};

TEST_F(FillInsideOutlineTest, FillsNeverReachOutsideTheirOutlines) {
  struct Faults {
    int leaking = 0, otherOutline = 0;
    std::string firstLeak, firstOther;
  };
  // Results are gathered per operation, so a failure shows one count and the first bad figure
  // instead of a message for each pixel.
  std::map<std::string, Faults> byOperation;
  for (const FilledFigure& f : randomFigures()) {
    ClearDevice();
    SetColor(15);
    f.outline();
    const std::vector<std::uint8_t> reference = colours(f);
    const std::vector<std::uint8_t> out = outside(f, reference, 15);
    // The reference was read into memory above, so the page can be cleared and used for the filled
    // drawing.
    ClearDevice();
    SetColor(15);
    SetFillStyle(SolidFill, 9);
    f.filled();
    const std::vector<std::uint8_t> drawn = colours(f);
    // blankOutside erases the box, so this may only come after drawn has been read.
    bool leak = !blankOutside(f), other = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      // Pixels of the reference outline are not marked in out, so the fill may cover them. Only
      // colour beyond the outline counts as a leak.
      leak = leak || (drawn[i] != 0 && out[i]);
      // Outline and fill differ in colour, 15 against 9, so the pixels of colour 15 must be the
      // same in both drawings, with none missing and none added.
      other = other || (f.outlined && (drawn[i] == 15) != (reference[i] == 15));
    }
    Faults& faults = byOperation[f.name.substr(0, f.name.find('('))];
    // The counter goes up once for each faulty figure, and only the first one finds it at 0 and
    // leaves its name.
    if (leak && faults.leaking++ == 0) faults.firstLeak = f.name;
    if (other && faults.otherOutline++ == 0) faults.firstOther = f.name;
  }
  for (const auto& [operation, faults] : byOperation) {
    SCOPED_TRACE(operation);
    EXPECT_EQ(faults.leaking, 0) << "fill outside the outline, first " << faults.firstLeak;
    EXPECT_EQ(faults.otherOutline, 0)
        << "outline not as the outline operations draw it, first " << faults.firstOther;
  }
}

TEST_F(GraphFillsTest, BarFillsExactlyItsRectangleWithoutOutline) {
  SetColor(14);
  SetFillStyle(SolidFill, 4);
  Bar(30, 40, 10, 20);  // corners in either order
  // Both corners belong to the bar, so 10 to 30 is 21 columns. Any outline in colour 14 would
  // lower this count.
  EXPECT_EQ(count(10, 20, 30, 40, 4), 21 * 21);
  EXPECT_EQ(strayOutside(10, 20, 30, 40, 0), 0);
}

TEST_F(GraphFillsTest, FullScreenBar) {
  SetFillStyle(SolidFill, 9);
  Bar(0, 0, 639, 349);
  EXPECT_EQ(count(0, 0, 639, 349, 9), 640 * 350);
}

TEST_F(GraphFillsTest, PatternsAreAlignedToTheScreen) {
  const FillPatternType user{0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x55};
  for (int style = EmptyFill; style <= UserFill; ++style) {
    SCOPED_TRACE("fill style " + std::to_string(style));
    GraphDefaults();
    // The background differs from both colours of a pattern, so pixels painted 0 for clear bits
    // can be told from untouched ones.
    paintPage(12);
    if (style == UserFill) {
      SetFillPattern(user, 7);
    } else {
      SetFillStyle(style, 7);
    }
    FillPatternType rows{};
    GetFillPattern(rows);
    SetViewPort(13, 5, 300, 200, ClipOn);  // the viewport does not shift the pattern
    // In screen coordinates this covers 13 to 63 and 5 to 45, enough to meet each row and column
    // of the 8 by 8 pattern.
    Bar(0, 0, 50, 40);
    const FillPatternType& expected = style == UserFill ? user : rows;
    std::uint8_t seen[8] = {};
    for (int y = 5; y <= 45; ++y)
      for (int x = 13; x <= 63; ++x) {
        const int c = pixel(x, y);
        ASSERT_TRUE(c == 7 || c == 0) << x << "," << y << " has " << c;
        // Row and bit follow from the screen position, not from the bar's corner. Pixel (13, 5)
        // belongs to row 5 and bit 0x80 >> 5 = 0x04, which is set in the user row 0x0F, so the
        // bar's first pixel has colour 7.
        if (c == 7) seen[y & 7] = static_cast<std::uint8_t>(seen[y & 7] | (0x80 >> (x & 7)));
      }
    if (style == UserFill) {
      for (int r = 0; r < 8; ++r) EXPECT_EQ(seen[r], expected[r]) << "row " << r;
    }
    if (style == EmptyFill) {
      EXPECT_EQ(count(13, 5, 63, 45, 0), 51 * 41);
    }
    if (style == SolidFill) {
      EXPECT_EQ(count(13, 5, 63, 45, 7), 51 * 41);
    }
    EXPECT_EQ(strayOutside(13, 5, 63, 45, 12), 0);
    FillSettingsType fill{};
    GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, style);
    EXPECT_EQ(fill.color, 7);
  }
}

TEST_F(GraphFillsTest, PredefinedPatternsAreDistinctAndPartial) {
  // Each pattern between solid and empty sets some bits, and no two are the same.
  std::uint64_t seen[UserFill] = {};
  for (int style = LineFill; style < UserFill; ++style) {
    SCOPED_TRACE(style);
    paintPage(0);
    SetFillStyle(style, 1);
    Bar(0, 0, 7, 7);
    // Packs the 64 pixels of one pattern tile into a number, with pixel (0, 0) ending up in the
    // highest bit, so that patterns compare as single values.
    std::uint64_t bits = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bits = bits << 1 | (pixel(x, y) == 1);
    EXPECT_NE(bits, 0u);
    EXPECT_NE(bits, ~std::uint64_t{0});
    // The pattern is stored only after this loop, so it is compared with the earlier ones and not
    // with itself.
    for (int other = LineFill; other < style; ++other) EXPECT_NE(bits, seen[other]) << other;
    seen[style] = bits;
  }
}

TEST_F(GraphFillsTest, Bar3DOutlinesFrontDepthAndTop) {
  SetColor(14);
  SetFillStyle(SolidFill, 2);
  Bar3D(100, 100, 150, 200, 20, TopOn);
  EXPECT_EQ(pixel(125, 150), 2) << "front filled";
  EXPECT_EQ(pixel(100, 150), 14) << "front outlined";
  EXPECT_EQ(pixel(150, 150), 14);
  EXPECT_EQ(pixel(125, 100), 14);
  EXPECT_EQ(pixel(125, 200), 14);
  // The back is 20 to the right and 15 up.
  EXPECT_EQ(pixel(170, 150), 14);
  EXPECT_EQ(pixel(170, 85), 14);
  // The lower back corner is 15 above the front's bottom edge: 200 - 15 = 185.
  EXPECT_EQ(pixel(170, 185), 14);
  EXPECT_EQ(pixel(135, 85), 14) << "top edge";
  EXPECT_EQ(pixel(160, 150), 0) << "the side face is not filled";
  EXPECT_EQ(strayOutside(100, 85, 170, 200, 0), 0);

  // The picture is cleared first, or the top edge of the previous bar would still be found.
  paintPage(0);
  Bar3D(100, 100, 150, 200, 20, TopOff);
  EXPECT_EQ(pixel(135, 85), 0) << "no top";
  EXPECT_EQ(pixel(170, 150), 14) << "the side is still there";
}

TEST_F(GraphFillsTest, PieSliceFillsItsSectorThenOutlines) {
  SetColor(14);
  SetFillStyle(SolidFill, 3);
  // Angles run counter-clockwise from the right, so 0 to 90 is the upper right quarter. The
  // vertical radius is scaled by the aspect ratio, which puts the arc's upper end at 175 - 47 =
  // 128.
  PieSlice(320, 175, 0, 90, 60);  // 60 across, 47 up
  EXPECT_EQ(pixel(340, 165), 3);
  EXPECT_EQ(pixel(300, 165), 0) << "upper left is outside";
  EXPECT_EQ(pixel(340, 185), 0) << "lower right is outside";
  EXPECT_EQ(pixel(380, 175), 14) << "arc end at 0 degrees";
  EXPECT_EQ(pixel(350, 175), 14) << "radius to 0 degrees";
  EXPECT_EQ(pixel(320, 150), 14) << "radius to 90 degrees";
  EXPECT_EQ(pixel(320, 128), 14) << "arc end at 90 degrees";
  EXPECT_EQ(strayOutside(320, 128, 380, 175, 0), 0);
}

TEST_F(GraphFillsTest, FullPieSliceIsAFilledEllipseWithoutRadii) {
  SetColor(5);
  SetFillStyle(SolidFill, 5);
  // Outline and fill share colour 5 here, so that each pixel of the slice can be recognised. The
  // ellipse drawn over it uses 6 and 2, and any 5 left over is a place that the ellipse missed.
  PieSlice(48, 37, 0, 360, 10);
  SetColor(6);
  SetFillStyle(SolidFill, 2);
  FillEllipse(48, 37, 10, 8);
  EXPECT_EQ(pixel(48, 37), 2);
  EXPECT_EQ(pixel(58, 37), 6);
  EXPECT_EQ(pixel(48, 29), 6);
  EXPECT_EQ(count(38, 29, 58, 45, 5), 0) << "both shapes cover the same pixels";
  EXPECT_EQ(strayOutside(38, 29, 58, 45, 0), 0);
}

TEST_F(GraphFillsTest, FillPolyOfAConcavePolygon) {
  SetColor(15);
  SetFillStyle(SolidFill, 5);
  // A square with a notch cut into its bottom edge up to the middle.
  const PointType points[] = {{100, 100}, {200, 100}, {200, 200}, {150, 150}, {100, 200}};
  // At height 190 the notch is open from 110 to 190, which leaves narrow legs on both sides, where
  // the points at 105 and 195 lie. A fill of the convex hull would colour the notch as well.
  FillPoly(5, points);
  EXPECT_EQ(pixel(150, 120), 5);
  EXPECT_EQ(pixel(105, 190), 5) << "left leg";
  EXPECT_EQ(pixel(195, 190), 5) << "right leg";
  EXPECT_EQ(pixel(150, 180), 0) << "inside the notch";
  EXPECT_EQ(pixel(150, 199), 0);
  EXPECT_EQ(pixel(100, 150), 15) << "outlined";
  EXPECT_EQ(pixel(150, 150), 15);
  EXPECT_EQ(pixel(125, 175), 15) << "notch edge";
  EXPECT_EQ(strayOutside(100, 100, 200, 200, 0), 0);
}

TEST_F(GraphFillsTest, FillsClipToTheViewport) {
  SetViewPort(50, 50, 99, 99, ClipOn);
  SetFillStyle(SolidFill, 9);
  SetColor(9);
  // Coordinates count from the viewport's corner at (50, 50), and each figure reaches beyond its
  // edges. Line and fill colours are both 9, so outlines do not disturb the count.
  const PointType points[] = {{-40, -40}, {120, 10}, {10, 120}};
  FillPoly(3, points);
  FillEllipse(0, 0, 80, 80);
  PieSlice(50, 50, 45, 300, 90);
  Bar3D(-10, -10, 200, 200, 30, TopOn);
  // This bar alone covers the whole viewport, so the count below confirms that clipping takes
  // nothing off inside. The check for stray pixels then covers all five figures.
  Bar(-1000, -1000, 1000, 1000);
  EXPECT_EQ(count(50, 50, 99, 99, 9), 50 * 50);
  EXPECT_EQ(strayOutside(50, 50, 99, 99, 0), 0);
}

TEST_F(GraphFillsTest, ClearViewPortAndClearDevice) {
  paintPage(9);
  SetViewPort(10, 10, 20, 20, ClipOff);
  // Moves the pen away from the corner, so that GetX returning 0 shows that ClearViewPort moved it
  // back.
  MoveTo(3, 3);
  ClearViewPort();
  // The viewport is 11 by 11 pixels, 121 in all. Clearing stops at its edges although clipping is
  // off.
  EXPECT_EQ(count(10, 10, 20, 20, 0), 121);
  EXPECT_EQ(strayOutside(10, 10, 20, 20, 9), 0);
  EXPECT_EQ(GetX(), 0);
  SetActivePage(1);
  paintPage(9, 0, 1);
  // Clears only the active page 1, and over its full size despite the small viewport. Page 0 must
  // still have just the 121 black pixels from before.
  ClearDevice();
  EXPECT_EQ(count(0, 0, 639, 349, 0, 1), 640 * 350);
  EXPECT_EQ(count(0, 0, 639, 349, 0, 0), 121) << "the other page stays";
}

}  // namespace
