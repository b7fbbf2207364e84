// The view arithmetic of the scroll, map, zoom and restore scenes, one table: each row
// starts from a view (and a view stack), does one step and names the view it must leave.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "frame/format/real48.h"
#include "frame/model/view_transform.h"
#include "lists/record_list.h"
#include "scenes/scene_views.h"
#include "types/rounding.h"

namespace {

// The part of a view the rows compare. The rows agree with a world point (x, y) standing at ((x -
// originX) * scale, (y + originY) * scale), so x subtracts its origin and y adds it.
struct View {
  std::int16_t originX, originY;
  double scale;
};

struct ViewCase {
  std::string what;
  View start;
  int stacked;  // views on the stack before the step
  std::function<bool(RecordList&)> step;
  bool changed;  // what the step answers
  View end;
  int stackedAfter;
};

void SetView(View v) {
  ResetViewTransform();
  view.originX = v.originX;
  view.originY = v.originY;
  view.scale = v.scale;
  view.scaleFixed = static_cast<std::int16_t>(std::lround(v.scale * 256));
}

// The saved view of the lecture's map scene: origin 0 at scale 1.
SavedView SavedAtOne() {
  SetView({0, 0, 1.0});
  return SaveView();
}

bool Scroll(std::int16_t dx, std::int16_t dy) {
  ScrollView(dx, dy);
  return true;
}

const ViewCase kCases[] = {
    {"scroll right by 100",
     {0, 0, 1.0},
     0,
     [](RecordList&) { return Scroll(100, 0); },
     true,
     {100, 0, 1.0},
     0},
    {"the four scrolls of scene 4",
     {0, 0, 1.0},
     0,
     [](RecordList&) {
       return Scroll(100, 0) && Scroll(0, 100) && Scroll(-100, 0) && Scroll(-100, 0);
     },
     true,
     {-100, 100, 1.0},
     0},
    {"map scale 0.1 keeps the world point at (320, 175) in place",
     {0, 0, 1.0},
     0,
     [](RecordList&) {
       ShowWholeMap(0.1);
       return toScreenX(320) == 320 && toScreenY(175) == 175;
     },
     true,
     {-2880, 1575, 0.1},
     0},
    {"the map is kept inside the world on the right",
     {30000, 0, 1.0},
     0,
     [](RecordList&) {
       ShowWholeMap(0.1);
       return true;
     },
     true,
     {25600, 1575, 0.1},
     0},
    {"the old view's marker, moved 10 up, brings the view there at the old scale",
     {-2880, 1575, 0.1},
     0,
     [](RecordList&) {
       const SavedView saved = SavedAtOne();
       SetView({-2880, 1575, 0.1});
       const ScreenRect marker = OldViewMarker(saved);
       // The work area's corner at the map scale, 574 x 274 pixels at a tenth.
       const bool placed =
           marker.x1 == 295 && marker.y1 == 159 && marker.x2 == 352 && marker.y2 == 186;
       JumpToMarker({low16(marker.x1), low16(marker.y1 - 10)}, saved);
       return placed;
     },
     true,
     {5, 96, 1.0},
     0},
    {"zoom of the lecture's rectangle",
     {5, 96, 1.0},
     0,
     [](RecordList& stack) {
       return ZoomToRectangle({450, 100}, {600, 200}, stack);
     },
     true,
     {431, 0, 2.74},
     1},
    {"zoom drawn from the bottom right takes the same view",
     {5, 96, 1.0},
     0,
     [](RecordList& stack) {
       return ZoomToRectangle({600, 200}, {450, 100}, stack);
     },
     true,
     {431, 0, 2.74},
     1},
    {"zoom of a tiny rectangle stops at scale 100",
     {0, 0, 1.0},
     0,
     [](RecordList& stack) {
       return ZoomToRectangle({100, 100}, {102, 101}, stack);
     },
     true,
     {99, -100, 100.0},
     1},
    {"zoom of a rectangle without width changes nothing",
     {5, 96, 1.0},
     0,
     [](RecordList& stack) {
       return ZoomToRectangle({450, 100}, {450, 200}, stack);
     },
     false,
     {5, 96, 1.0},
     0},
    {"zoom of a rectangle without height changes nothing",
     {5, 96, 1.0},
     1,
     [](RecordList& stack) {
       return ZoomToRectangle({450, 100}, {600, 100}, stack);
     },
     false,
     {5, 96, 1.0},
     1},
    {"restore takes the last view pushed",
     {431, 0, 2.74},
     0,
     [](RecordList& stack) {
       SetView({5, 96, 1.0});
       ZoomToRectangle({450, 100}, {600, 200}, stack);
       return RestoreView(stack);
     },
     true,
     {5, 96, 1.0},
     0},
    {"restore with an empty stack changes nothing",
     {431, 0, 2.74},
     0,
     [](RecordList& stack) { return RestoreView(stack); },
     false,
     {431, 0, 2.74},
     0},
};

TEST(SceneViewsTest, EachStepLeavesItsView) {
  for (const ViewCase& c : kCases) {
    SCOPED_TRACE(c.what);
    RecordList stack;
    RecordListInit(stack, sizeof(ViewStackEntry));
    for (int i = 0; i < c.stacked; ++i) {
      // A filler view that no row expects, so it would show if a step took it.
      const ViewStackEntry other{-7, -7, doubleToReal48(3.0)};
      AppendRecord(stack, &other);
    }
    SetView(c.start);
    EXPECT_EQ(c.step(stack), c.changed);
    EXPECT_EQ(view.originX, c.end.originX);
    EXPECT_EQ(view.originY, c.end.originY);
    EXPECT_DOUBLE_EQ(view.scale, c.end.scale);
    EXPECT_EQ(view.scaleFixed, static_cast<std::int16_t>(std::lround(c.end.scale * 256)));
    EXPECT_EQ(stack.count, c.stackedAfter);
  }
  ResetViewTransform();
}

// A scale read from a damaged frame (0, the least a 6-byte real holds, the most) or made
// from one (infinite, NaN) goes through the map scene's steps and the restore without an
// overflow; the marker then lies at the ends of the screen's range.
TEST(SceneViewsTest, DamagedScalesGoThroughEveryStep) {
  const double scales[] = {0.0, 1e-38, 2.9e-39, 1.7e38, INFINITY, -INFINITY, NAN};
  for (const double scale : scales) {
    SCOPED_TRACE(scale);
    SetView({0, 0, scale});
    const SavedView saved = SaveView();
    ShowWholeMap(0.1);
    const ScreenRect marker = OldViewMarker(saved);
    JumpToMarker({low16(marker.x1), low16(marker.y1 - 10)}, saved);
    if (scale == 0.0) {
      EXPECT_EQ(marker.x2, low16(std::int64_t{marker.x1} + INT32_MAX));
      EXPECT_EQ(marker.y2, low16(std::int64_t{marker.y1} + INT32_MAX));
    }
    RecordList stack;
    RecordListInit(stack, sizeof(ViewStackEntry));
    const ViewStackEntry damaged{-7, -7, doubleToReal48(scale)};
    AppendRecord(stack, &damaged);
    EXPECT_TRUE(RestoreView(stack));
    ZoomToRectangle({450, 100}, {600, 200}, stack);  // the rectangle may hold no world unit
    ClearRecords(stack);
  }
  ResetViewTransform();
}

// What the zoom pushes is the view before it, origin and scale as a 6-byte real.
TEST(SceneViewsTest, ZoomPushesTheViewItLeaves) {
  RecordList stack;
  RecordListInit(stack, sizeof(ViewStackEntry));
  SetView({5, 96, 1.0});
  ASSERT_TRUE(ZoomToRectangle({450, 100}, {600, 200}, stack));
  ViewStackEntry pushed{};
  GetLast(stack, &pushed);
  EXPECT_EQ(pushed.originX, 5);
  EXPECT_EQ(pushed.originY, 96);
  // 1.0 has an exact 48-bit form, so no tolerance is needed.
  EXPECT_EQ(real48ToDouble(pushed.scale), 1.0);
  ResetViewTransform();
}

}  // namespace
