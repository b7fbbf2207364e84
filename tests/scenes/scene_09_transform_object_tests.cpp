// The transform scene on its own, after the select scene has read the triangle: its top is
// dragged 20 pixels up with its edges following in XOR mode, so no trace of the old edges
// stays, and the triangle's three points are rewritten in place in the frame.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_player.h"
#include "frame/model/wireframe.h"
#include "scenes/scene_fixture.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"

namespace {

class SceneTransformObjectTest : public SceneTest {};

void Figure(std::initializer_list<Point3D> points,
            std::initializer_list<std::pair<int, int>> edges) {
  int n = 0;
  for (const Point3D& p : points) pointBuffer.points[static_cast<std::size_t>(n++)] = p;
  clearEdges();
  for (auto [i, j] : edges) setEdge(i, j);
  writeObject3D(pointBuffer.points.data(), static_cast<std::int16_t>(n));
}

TEST_F(SceneTransformObjectTest, TheDraggedTopLeavesNoOldEdgesAndIsWrittenInPlace) {
  WriteFrame(
      [] {
        writeRecColor(6);
        Figure({{200, 150, 0}, {350, 150, 0}, {350, 250, 0}, {200, 250, 0}},
               {{1, 2}, {1, 4}, {2, 3}, {3, 4}});
        writeRecColor(7);
        Figure({{150, 140, 0}, {400, 140, 0}, {275, 40, 0}}, {{1, 2}, {1, 3}, {2, 3}});
      },
      "noname.mgm");
  const std::vector<std::uint8_t> before = HostFile("noname.mgm");
  assignFrame("noname.mgm");
  openFrame();
  ReplayFrame();
  ReadIndexedObject(2, pointBuffer.points.data(), pointBuffer.pointCount);

  scene_transform_object();
  closeFrame();

  // Half way along the old left edge, (150, 140)-(275, 40), nothing is left; the new one,
  // to (275, 20), passes 10 pixels higher there.
  EXPECT_EQ(CountPixels(210, 88, 214, 92), 0);
  EXPECT_EQ(CountPixels(335, 88, 339, 92), 0);
  EXPECT_GT(CountPixels(210, 78, 214, 83, 7), 0);
  std::vector<std::uint8_t> want = before;
  want[86] = 20;  // the triangle's third point's y: after its code, count and bitmap byte
  EXPECT_TRUE(HostFile("noname.mgm") == want);
}

}  // namespace
