#include "frame/wireframe_transform.h"

#include <algorithm>
#include <vector>

#include "frame/format/frame_file.h"
#include "frame/model/editor_records.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/graph_state_stack.h"
#include "regions/page_copy.h"

namespace {

// Shows page p; the card takes a new start address at the next retrace, which is waited
// for, so every step of the animation reaches the screen.
void showPage(int p) {
  SetVisualPage(p);
  pc().waitRetrace();
}

// One step: every untransformed point scaled, rotated and moved by the fraction i of the
// totals.
void transformStep(const Transform3D& t, int i, const PointArray& from, int n, PointArray& to) {
  const double steps = t.steps;
  const Point3D centre{t.cx, t.cy, t.cz};
  const double sx = 1 + i * ((t.scaleX - 1) / steps), sy = 1 + i * ((t.scaleY - 1) / steps),
               sz = 1 + i * ((t.scaleZ - 1) / steps);
  const double a1 = i * (t.rotZ / steps), a2 = i * (t.rotY / steps), a3 = i * (t.rotX / steps);
  const double dx = i * (t.dx / steps), dy = i * (t.dy / steps), dz = i * (t.dz / steps);
  for (int j = 0; j < n; ++j) {
    const Point3D scaled = scaleAbout(from[j], centre, sx, sy, sz);
    to[j] = translateBy(rotateAbout(scaled, centre, a1, a2, a3), dx, dy, dz);
  }
}

}  // namespace

// The edges are listed once: every step draws the same ones.
void animateTransform3D(const Transform3D& t) {
  const int n = pointBuffer.pointCount;
  const std::vector<Edge> edges = edgeList(n);
  const PointArray& original = pointBuffer.points;
  PointArray buf[2];
  buf[0] = original;
  drawEdgeList(buf[0].data(), edges, XORPut);
  CopyPage0ToPage1();
  drawEdgeList(buf[0].data(), edges, XORPut);
  SetActivePage(1);
  int cur = 1;
  for (int i = 1; i <= t.steps; ++i) {
    transformStep(t, i, original, n, buf[cur]);
    drawEdgeList(buf[cur].data(), edges, XORPut);
    showPage(cur);
    cur = 1 - cur;
    SetActivePage(cur);
    drawEdgeList(buf[cur].data(), edges, XORPut);
    if (cur == 1 && i == t.steps - 1) break;
  }
  pointBuffer.points = buf[0];
  SetActivePage(0);
  showPage(0);
  // With one step page 0 lost the untransformed shape in the loop and holds nothing to
  // erase; drawing it again would leave it behind.
  if (t.steps != 1) drawEdgeList(pointBuffer.points.data(), edges, XORPut);
}

std::optional<std::int16_t> affordableSteps(const Transform3D& t, int points, int edges,
                                            std::int32_t& budget) {
  if (t.steps <= 0) return t.steps;
  const std::int32_t stepCost = 2 * edges + points + 1;
  const std::int32_t affordable = std::min<std::int32_t>(t.steps, budget / stepCost);
  if (affordable < std::min<std::int32_t>(t.steps, 2)) return std::nullopt;
  budget -= affordable * stepCost;
  return static_cast<std::int16_t>(affordable);
}

void executeObject3D() {
  indexObject(framePos());
  readObject3D(pointBuffer.points.data(), pointBuffer.pointCount);
  drawEdges(pointBuffer.points.data(), pointBuffer.pointCount, CopyPut);
}

void executeTransform3D(const Transform3D& t, bool animateSteps, std::int32_t& budget) {
  RecordList& index = editorRecords.objectIndex;
  if (t.objectNumber < 1 || t.objectNumber > index.count) return;
  Seek(index, t.objectNumber);
  ObjectIndexEntry entry{};
  GetCurrent(index, &entry);
  PushGraphState();
  SetLineStyle(entry.lineStyle, static_cast<std::uint16_t>(entry.linePattern), entry.lineThickness);
  SetColor(entry.color);
  const std::int32_t after = framePos();
  seekFrame(entry.position);
  readObject3D(pointBuffer.points.data(), pointBuffer.pointCount);
  std::optional<std::int16_t> steps;
  if (animateSteps) {
    const int n = std::clamp<int>(pointBuffer.pointCount, 0, kMaxPoints);
    steps = affordableSteps(t, n, static_cast<int>(edgeList(n).size()), budget);
  }
  if (steps) {
    Transform3D cut = t;
    cut.steps = *steps;
    animateTransform3D(cut);
  } else {
    drawEdges(pointBuffer.points.data(), pointBuffer.pointCount, XORPut);
  }
  DeleteCurrent(index);
  seekFrame(after);
  std::int16_t code = 0;
  readInt16(code);
  if (static_cast<std::uint16_t>(code) == RecObject3D) {
    executeObject3D();
  } else {
    seekFrame(after);
  }
  PopGraphState();
}
