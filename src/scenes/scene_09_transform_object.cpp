// Scene 9: "Объект", "Трансформировать": the current object's third point is picked and
// dragged 20 pixels up, its edges following; the object's three points are then written
// over the old ones in the frame file.

#include "frame/chrome/editor_beeps.h"
#include "frame/format/frame_records.h"
#include "frame/model/editor_records.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

namespace {

constexpr int kDraggedPoint = 3;

// The points of the current object over the old ones in the frame file.
void RewritePoints() {
  ObjectIndexEntry entry{};
  GetCurrent(editorRecords.objectIndex, &entry);
  rewriteObject3DPoints(entry.position, pointBuffer.points.data(), pointBuffer.pointCount);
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
