// The values of the information box: the current object's number in the object index, its
// points, its edges and how full its edge set is, for objects of every size.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/format/edge_bitmap.h"
#include "frame/model/editor_records.h"
#include "frame/model/wireframe.h"
#include "scenes/scene_10_object_info.h"

namespace {

struct InfoCase {
  const char* what;
  int objects, current;  // elements of the object index and the current one
  int points;
  std::vector<std::pair<int, int>> edges;
  ObjectInfo shown;
};

TEST(SceneObjectInfoTest, ShowsNumberPointsEdgesAndFillRatio) {
  const InfoCase cases[] = {
      {"the lecture's triangle, object 2",
       2,
       2,
       3,
       {{1, 2}, {1, 3}, {2, 3}},
       {"2", "3", "3", "100.0%"}},
      {"a rectangle", 3, 1, 4, {{1, 2}, {1, 4}, {2, 3}, {3, 4}}, {"1", "4", "4", "66.7%"}},
      {"a 17-point ellipse", 5, 5, 17, {{2, 1}, {3, 2}, {17, 16}}, {"5", "17", "3", "2.2%"}},
      {"a lone point has no pairs", 1, 1, 1, {}, {"1", "1", "0", "0.0%"}},
      {"no points", 1, 1, 0, {}, {"1", "0", "0", "0.0%"}},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.what);
    CreateEditorRecords();
    for (int i = 0; i < c.objects; ++i) indexObject(30 * i);
    Seek(editorRecords.objectIndex, static_cast<std::int16_t>(c.current));
    pointBuffer.pointCount = static_cast<std::int16_t>(c.points);
    clearEdges();
    for (auto [i, j] : c.edges) setEdge(i, j);
    const ObjectInfo info = CurrentObjectInfo();
    EXPECT_EQ(info.number, c.shown.number);
    EXPECT_EQ(info.points, c.shown.points);
    EXPECT_EQ(info.edges, c.shown.edges);
    EXPECT_EQ(info.fillRatio, c.shown.fillRatio);
    EmptyEditorRecords();
  }
}

}  // namespace
