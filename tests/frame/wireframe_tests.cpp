// Wireframe objects: the point transforms, the ellipse builder, edge drawing, the object
// index and the transform records, animated on the two display pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include "ega/ega.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_fixture.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/wireframe.h"
#include "frame/wireframe_transform.h"
#include "graph/graph.h"
#include "machine/machine.h"

namespace {

using Wireframe = FrameTest;

// Each case carries its own arguments in a captureless lambda, which converts to the plain
// function pointer, so transforms with different parameters share one loop. In the translate case
// truncation goes toward zero after adding: 10 + 25.9 = 35.9 gives 35, and -10 + 0.5 = -9.5 gives
// -9, not -10.
TEST_F(Wireframe, PointTransformsFollowTheirRounding) {
  struct Case {
    const char* what;
    Point3D in, out;
    Point3D (*apply)(Point3D);
  } cases[] = {
      {"scale about a centre",
       {110, 90, 5},
       {125, 80, 5},
       [](Point3D p) {
         // x is 100 + 10 * 2.5 = 125 and y is 100 - 10 * 2 = 80. z lies on the centre, so the
         // factor 7 has nothing to scale.
         return scaleAbout(p, {100, 100, 5}, 2.5, 2.0, 7.0);
       }},
      {"scale rounds half away",
       {101, 99, 0},
       {102, 98, 0},
       [](Point3D p) {
         // The offsets +1 and -1 become +1.5 and -1.5 and round to +2 and -2; truncation would
         // give 101 and 99.
         return scaleAbout(p, {100, 100, 0}, 1.5, 1.5, 1.0);
       }},
      // A damaged factor: the product stops at the 32-bit ends, the sum wraps to 16 bits.
      {"scale by 1.7e38",
       {10, 0, 5},
       {4, 5, 5},
       [](Point3D p) {
         // x: 5 * 1.7e38 stops at 2147483647, whose low 16 bits are -1, and -1 + 5 = 4. y: the
         // product stops at -2147483648, whose low 16 bits are 0, which leaves 5. z has offset 0
         // and stays.
         return scaleAbout(p, {5, 5, 5}, 1.7e38, 1.7e38, 1.7e38);
       }},
      {"translate truncates the sum",
       {10, -10, 0},
       {35, -9, 0},
       [](Point3D p) { return translateBy(p, 25.9, 0.5, 0.99); }},
      {"no rotation",
       {13, -7, 4},
       {13, -7, 4},
       [](Point3D p) {
         // The centre is off the origin, so moving to it and back must cancel exactly when all
         // angles are zero.
         return rotateAbout(p, {3, 3, 3}, 0, 0, 0);
       }},
      {"a quarter turn of a1",
       {10, 0, 0},
       {0, -10, 0},
       [](Point3D p) {
         // This pins the direction of the turn: a1 takes +x to -y, while a2 in the next case takes
         // +x to +z.
         return rotateAbout(p, {0, 0, 0}, std::numbers::pi / 2, 0, 0);
       }},
      {"a quarter turn of a2",
       {10, 0, 0},
       {0, 0, 10},
       [](Point3D p) {
         return rotateAbout(p, {0, 0, 0}, 0, std::numbers::pi / 2, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point3D got = c.apply(c.in);
    EXPECT_EQ(got.x, c.out.x);
    EXPECT_EQ(got.y, c.out.y);
    EXPECT_EQ(got.z, c.out.z);
  }
}

TEST_F(Wireframe, EllipseOfFourSectorsHasFivePointsAndFourEdges) {
  buildEllipse(300, 150, 40, 20, 4);
  // Four sectors give five points because the last one closes the ring by repeating the first, to
  // within a pixel.
  ASSERT_EQ(pointBuffer.pointCount, 5);
  const PointArray& p = pointBuffer.points;
  EXPECT_EQ(p[0].x, 300);
  EXPECT_EQ(p[0].y, 170);  // the bottom point first
  EXPECT_EQ(p[1].x, 340);  // then counter-clockwise on the screen
  EXPECT_EQ(p[1].y, 150);
  EXPECT_NEAR(p[4].x, p[0].x, 1);
  EXPECT_NEAR(p[4].y, p[0].y, 1);
  int edges = 0;
  // Edges number the points from 1, while the array p starts at 0. Only pairs with i < j are
  // counted, so an edge can't be counted in both directions.
  for (int i = 1; i <= 5; ++i)
    for (int j = i + 1; j <= 5; ++j) edges += hasEdge(i, j);
  EXPECT_EQ(edges, 4);
  // Point 5 already lies on point 1, so the chain 1-2-3-4-5 is closed without this edge.
  EXPECT_FALSE(hasEdge(5, 1));
  // Building also draws. The rectangle is the ellipse's box, 260..340 by 130..170, widened by 2
  // pixels on each side.
  EXPECT_GT(CountPixels(258, 128, 342, 172), 0);
}

TEST_F(Wireframe, EdgesDrawnTwiceWithXorLeaveTheScreen) {
  // A filled bar under part of the triangle makes the test cover restoring coloured pixels as well
  // as black ones.
  SetFillStyle(SolidFill, 3);
  Bar(150, 80, 260, 170);
  const std::vector<std::uint8_t> before = PageBytes();
  const Point3D points[3] = {{100, 100, 0}, {300, 120, 50}, {200, 200, -20}};
  clearEdges();
  setEdge(1, 2);
  setEdge(2, 3);
  setEdge(3, 1);
  drawEdges(points, 3, XORPut);
  // Without this check, a drawEdges that drew nothing would also pass the comparison after the
  // second call.
  EXPECT_NE(PageBytes(), before);
  drawEdges(points, 3, XORPut);
  EXPECT_EQ(PageBytes(), before);
}

// Redrawing at a moved point: only the edges that meet point a are drawn.
TEST_F(Wireframe, EdgesFromAPointAreTheOnlyOnesDrawn) {
  const Point3D square[4] = {{100, 100, 0}, {200, 100, 0}, {200, 200, 0}, {100, 200, 0}};
  clearEdges();
  // The four sides and one diagonal: point 1 meets 1-2, 4-1 and 1-3, so sides 2-3 and 3-4 must
  // stay undrawn. Edge 4-1 names point 1 second, so both ends of an edge have to be checked.
  for (auto [i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}}) setEdge(i, j);
  SetColor(14);
  drawEdgesFrom(square, 1, 4, CopyPut);
  EXPECT_EQ(Pixel(150, 100), 14);  // 1-2
  EXPECT_EQ(Pixel(100, 150), 14);  // 4-1
  EXPECT_EQ(Pixel(150, 150), 14);  // 1-3
  EXPECT_EQ(Pixel(200, 150), 0);   // 2-3
  EXPECT_EQ(Pixel(150, 200), 0);   // 3-4
  const std::vector<std::uint8_t> drawn = PageBytes();
  drawEdgesFrom(square, 0, 4, XORPut);  // no point 0: nothing
  EXPECT_EQ(PageBytes(), drawn);
}

TEST_F(Wireframe, IndexRecordsPositionColourAndLineSettings) {
  SetColor(6);
  SetLineStyle(UserBitLn, 0xF0F0, ThickWidth);
  indexObject(1234);
  ObjectIndexEntry entry{};
  // No Seek is needed: the first record put into an empty list becomes the current one.
  GetCurrent(editorRecords.objectIndex, &entry);
  // The record is packed: its fields are copied out, never bound to references.
  EXPECT_EQ(std::int32_t{entry.position}, 1234);
  EXPECT_EQ(std::uint8_t{entry.color}, 6);
  EXPECT_EQ(std::int16_t{entry.lineStyle}, UserBitLn);
  // The cast compares the pattern as 16 unsigned bits; as a signed value 0xF0F0 would be negative
  // and differ from the literal.
  EXPECT_EQ(static_cast<std::uint16_t>(entry.linePattern), 0xF0F0);
  EXPECT_EQ(std::int16_t{entry.lineThickness}, ThickWidth);
}

// A horizontal line from (100, 100) to (140, 100): world and screen coincide at scale 1.
void WriteLine(std::int16_t offset) {
  const Point3D points[2] = {{static_cast<std::int16_t>(100 + offset), 100, 0},
                             {static_cast<std::int16_t>(140 + offset), 100, 0}};
  // The edge table is shared state, so edges left by an earlier shape would otherwise be written
  // with this line.
  clearEdges();
  setEdge(1, 2);
  writeObject3D(points, 2);
}

// Remembers, for every published frame, which of the candidate shapes it shows.
class ShapeWatcher : public FrameSink {
 public:
  explicit ShapeWatcher(std::vector<int> offsets) : offsets_(std::move(offsets)) {}
  // Each candidate is probed at one pixel, 20 to the right of its line's start. A line is 40
  // pixels long, so offsets must differ by more than 20, or one line would light another's probe.
  void frame(const Frame& picture, std::uint64_t) override {
    std::vector<int> shown;
    for (int off : offsets_)
      if (picture.index[100 * Frame::kWidth + 120 + off] != 0) shown.push_back(off);
    // Equal neighbours collapse into one entry, so seen lists the changes of the picture and not
    // the number of frames.
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  std::vector<std::vector<int>> seen;

 private:
  std::vector<int> offsets_;
};

class Animation : public FrameTest {
 protected:
  // Plays a line moved by dx in steps, animated, and returns the shapes the screen showed.
  std::vector<std::vector<int>> Animate(std::int16_t dx, std::int16_t steps,
                                        std::vector<int> offsets) {
    // The frame holds the old line, the transform and then the line at its final place, because
    // the moved shape is stored as an object record of its own.
    WriteFrame([&] {
      WriteLine(0);
      Transform3D t;
      t.objectNumber = 1;
      t.dx = dx;
      t.steps = steps;
      writeRecTransform3D(t);
      WriteLine(dx);
    });
    ShapeWatcher watcher(std::move(offsets));
    machine.addFrameSink(&watcher);
    PlayFile(0, true);
    // The machine was given a pointer to a local object, so the watcher is removed before it goes
    // out of scope.
    machine.removeFrameSink(&watcher);
    return watcher.seen;
  }
  // The row of the lines on a page: which offsets are lit there.
  std::set<int> LitOnPage(int page, std::initializer_list<int> offsets) {
    std::set<int> lit;
    for (int off : offsets)
      if (Pixel(120 + off, 100, page) != 0) lit.insert(off);
    return lit;
  }
};

TEST_F(Animation, TwoStepsShowPageOneThenPageZeroAndLeaveBothClean) {
  const auto seen = Animate(100, 2, {0, 50, 100});
  // The steps are searched for, not compared with the whole list, since frames with other contents
  // may come between them. With dx 100 and 2 steps the shapes stand at 50 and 100.
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{50}), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{100}), seen.end());
  EXPECT_EQ(LitOnPage(0, {0, 50, 100}), std::set<int>{100});  // the final shape only
  EXPECT_EQ(LitOnPage(1, {0, 50, 100}), std::set<int>{});
  EXPECT_EQ(machine.ega().visiblePage(), 0);
  // The transform takes the old line out of the index and the record after it adds the new one, so
  // one entry remains.
  EXPECT_EQ(editorRecords.objectIndex.count, 1);
}

TEST_F(Animation, FourStepsMoveByTruncatedQuarters) {
  const auto seen = Animate(100, 4, {0, 25, 50, 75, 100});
  const std::vector<std::vector<int>> steps = {{25}, {50}, {75}, {100}};
  // The search goes on from the previous match, so the steps must appear in this order. A step
  // matches only when no other candidate is lit in the same frame.
  auto at = seen.begin();
  for (const auto& step : steps) {
    at = std::find(at, seen.end(), step);
    EXPECT_NE(at, seen.end()) << "step at " << step[0];
  }
  EXPECT_EQ(LitOnPage(1, {0, 25, 50, 75, 100}), std::set<int>{});
}

TEST_F(Animation, OddStepsEndOnPageZeroOneStepShort) {
  const auto seen = Animate(90, 3, {0, 30, 60, 90});
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{30}), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{60}), seen.end());
  // The third step is never shown; the object record after the transform draws the end.
  EXPECT_EQ(std::find(seen.begin(), seen.end(), std::vector<int>{90}), seen.end());
  // LitOnPage reads page memory while the watcher sees published frames, so the line at 90 can be
  // on page 0 although no recorded frame showed it alone.
  EXPECT_EQ(LitOnPage(0, {0, 30, 60, 90}), std::set<int>{90});
  EXPECT_EQ(LitOnPage(1, {0, 30, 60, 90}), std::set<int>{});
}

TEST_F(Animation, OneStepDoesNotBringTheOldShapeBack) {
  const auto seen = Animate(100, 1, {0, 100});
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<int>{100}), seen.end());
  EXPECT_EQ(LitOnPage(0, {0, 100}), std::set<int>{100});
}

TEST_F(Animation, WithoutAnimationTheOldShapeIsErasedAtOnce) {
  WriteFrame([] {
    WriteLine(0);
    Transform3D t;
    t.objectNumber = 1;
    t.dx = 100;
    t.steps = 5;
    writeRecTransform3D(t);
    WriteLine(100);
  });
  PlayFile();
  EXPECT_EQ(LitOnPage(0, {0, 100}), std::set<int>{100});
  // Three records were written, yet the total comes to 2 once the transform has found its object.
  EXPECT_EQ(player.lastTotal, 2);
}

TEST_F(Animation, TransformOfTheSecondOfThreeObjectsReordersTheIndex) {
  std::vector<std::int32_t> positions;
  WriteFrame([&] {
    for (std::int16_t off : {0, 200, 400}) {
      // An index entry is expected to hold the position reached before the write plus 2, so it is
      // noted before each line is written.
      positions.push_back(framePos() + 2);
      WriteLine(off);
    }
    Transform3D t;
    t.objectNumber = 2;
    t.dy = 30;
    t.steps = 1;
    writeRecTransform3D(t);
    positions.push_back(framePos() + 2);
    // This line starts at x = 330, which leaves the probe at x = 320, the middle of the old second
    // line, uncovered.
    WriteLine(230);
  });
  PlayFile();
  RecordList& index = editorRecords.objectIndex;
  ASSERT_EQ(index.count, 3);
  // Object 2 leaves the index, the third line moves up to place 2 and the replacement is appended
  // at the end.
  const std::int32_t expected[] = {positions[0], positions[2], positions[3]};
  for (int i = 1; i <= 3; ++i) {
    Seek(index, static_cast<std::int16_t>(i));
    ObjectIndexEntry entry{};
    GetCurrent(index, &entry);
    EXPECT_EQ(std::int32_t{entry.position}, expected[i - 1]) << i;
  }
  EXPECT_EQ(Pixel(320, 100), 0);  // the second line is gone from its old place
}

TEST_F(Animation, TransformOfAnObjectThatIsNotThereChangesNothing) {
  WriteFrame([] {
    WriteLine(0);
    Transform3D t;
    t.objectNumber = 7;
    t.dx = 100;
    t.steps = 3;
    writeRecTransform3D(t);
    WriteLine(100);
  });
  PlayFile(0, true);
  // With no object 7 to erase, both lines stay lit, both stay in the index, and the total counts
  // all three records.
  EXPECT_EQ(LitOnPage(0, {0, 100}), (std::set<int>{0, 100}));
  EXPECT_EQ(editorRecords.objectIndex.count, 2);
  EXPECT_EQ(player.lastTotal, 3);
}

// A step costs the object's edges twice, its points and one for showing it; what a frame's
// animations may cost in all cuts the steps of the last one that fits and stops the rest.
TEST(AnimationBudget, StepsAreCutToWhatIsLeft) {
  struct Case {
    const char* what;
    std::int16_t steps;
    int points, edges;
    std::int32_t budget;
    std::optional<std::int16_t> affordable;
    std::int32_t left;
  };
  const Case cases[] = {
      {"the lecture's turn of a triangle", 16, 3, 3, kFrameAnimationBudget, 16,
       kFrameAnimationBudget - 16 * 10},
      {"a mesh of many steps is cut", 32767, 20, 190, 100'000, 249, 100'000 - 249 * 401},
      {"a line of many steps", 32767, 2, 1, 100'000, 20'000, 0},
      {"not even two steps left", 10, 2, 1, 9, std::nullopt, 9},
      {"one step needs one", 1, 2, 1, 5, 1, 0},
      {"no steps cost nothing", 0, 2, 1, 0, 0, 0},
      {"a mesh too large for any", 5, 400, 79800, kFrameAnimationBudget, std::nullopt,
       kFrameAnimationBudget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform3D t;
    t.steps = c.steps;
    std::int32_t budget = c.budget;
    EXPECT_EQ(affordableSteps(t, c.points, c.edges, budget), c.affordable);
    EXPECT_EQ(budget, c.left);
  }
}

// The first transform takes the whole budget of the frame in 20 000 steps instead of 32 767;
// the second is then shown at once, at its end, as without animation.
TEST_F(Animation, AFramesAnimationsStopWhereItsBudgetEnds) {
  WriteFrame([&] {
    WriteLine(0);
    Transform3D t;
    t.objectNumber = 1;
    t.dx = 100;
    t.steps = 32767;
    writeRecTransform3D(t);
    WriteLine(100);
    t.steps = 4;
    writeRecTransform3D(t);
    WriteLine(200);
  });
  ShapeWatcher watcher({0, 100, 125, 150, 175, 200});
  machine.addFrameSink(&watcher);
  PlayFile(0, true);
  machine.removeFrameSink(&watcher);
  for (const std::vector<int>& shown : watcher.seen)
    for (int off : {125, 150, 175}) EXPECT_EQ(std::count(shown.begin(), shown.end(), off), 0);
  EXPECT_EQ(LitOnPage(0, {0, 100, 200}), std::set<int>{200});
  // A refresh a step: 20 000 of them, not 32 767.
  EXPECT_LT(machine.nowUs(), 20'100 * 1'000'000ull / 70);
  EXPECT_GT(machine.nowUs(), 19'900 * 1'000'000ull / 70);
}

}  // namespace
