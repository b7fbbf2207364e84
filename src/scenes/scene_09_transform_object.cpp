// Scene 9: "Объект", "Трансформировать": the current object's third point is picked and
// dragged 20 pixels up, its edges following; the object's three points are then written
// over the old ones in the frame file.

#include "frame/format/edge_bitmap.h"
#include "frame/chrome/editor_beeps.h"
#include "frame/model/editor_records.h"
#include "frame/format/frame_file.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr int kDraggedPoint = 3;

// The points of the current object over the old ones: after its point count and edge
// bitmap.
void RewritePoints() {
  ObjectIndexEntry entry{};
  GetCurrent(editorRecords.objectIndex, &entry);
  seekFrame(entry.position + 2 + edgeBitmapSize(pointBuffer.pointCount));
  for (int i = 0; i < pointBuffer.pointCount; ++i) {
    const Point3D& p = pointBuffer.points[static_cast<std::size_t>(i)];
    writeInt16(p.x);
    writeInt16(p.y);
    writeInt16(p.z);
  }
}

}  // namespace

void scene_transform_object() {
  RunWindowSection();
  MenuStepTo(3, 2, 10, {180, 34});
  Glide(275, 40);
  // The pull-down left its own colour: the edges are redrawn in the object's, so that
  // XOR takes them off where they were.
  UseCurrentObjectStyle();
  pickBeep();
  Point3D* points = pointBuffer.points.data();
  const int n = pointBuffer.pointCount;
  GlideWith(0, -20, [&](ScreenPoint, ScreenPoint to) {
    drawEdgesFrom(points, kDraggedPoint, n, XORPut);
    points[kDraggedPoint - 1] = WorldPoint(to.x, to.y);
    drawEdgesFrom(points, kDraggedPoint, n, XORPut);
  });
  releaseBeep();
  RewritePoints();
}
