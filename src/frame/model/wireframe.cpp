/*
 * Draws wireframe objects from 1-based points and the edge bitmap, builds ellipses in that same
 * form, and moves single points by scaling, shifting or turning them. Edge drawing maps world
 * points to the screen and then projects their depth, inside a bracket that restores the graphics
 * settings. buildEllipse goes the other way: it draws in screen coordinates and stores world
 * points, replacing the shared point buffer's contents and the edges of whatever object was there.
 */
#include "frame/model/wireframe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "demo/pointer.h"
#include "frame/model/editor_records.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"

PointBuffer pointBuffer;

void ResetPointBuffer() {
  pointBuffer = PointBuffer{};
}

namespace {

// Depth is scaled to screen units as well, since the projection adds it to coordinates already
// mapped.
void drawEdge(const Point3D& a, const Point3D& b) {
  drawLine3D(toScreenX(a.x), toScreenY(a.y), toScreenLength(a.z), toScreenX(b.x), toScreenY(b.y),
             toScreenLength(b.z));
}

// Runs draw between the graphics-state bracket and the work area, as every edge drawing does.
template <typename Draw>
void inWorkArea(int mode, Draw draw) {
  // The state is saved before the write mode changes. leaveWorkArea comes last, so the full-screen
  // viewport it sets is the one that stays. A caller already inside the work area finds it left
  // afterwards.
  PushGraphState();
  SetWriteMode(mode);
  enterWorkArea();
  draw();
  PopGraphState();
  leaveWorkArea();
}

}  // namespace

void drawEdges(const Point3D* points, int n, int mode) {
  // Points past the limit are dropped together with their edges; with n below 2 nothing is drawn.
  n = std::min(n, kMaxPoints);
  inWorkArea(mode, [&] {
    for (int i = 1; i < n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (hasEdge(i, j)) drawEdge(points[i - 1], points[j - 1]);
      }
    }
  });
}

std::vector<Edge> edgeList(int n) {
  n = std::min(n, kMaxPoints);
  std::vector<Edge> edges;
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (hasEdge(i, j))
        edges.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(j)});
  return edges;
}

void drawEdgeList(const Point3D* points, std::span<const Edge> edges, int mode) {
  inWorkArea(mode, [&] {
    for (const Edge& edge : edges) drawEdge(points[edge.i - 1], points[edge.j - 1]);
  });
}

void drawEdgesFrom(const Point3D* points, int a, int n, int mode) {
  n = std::min(n, kMaxPoints);
  // Here a need not be within 1..n, so the array must reach point a even when n is smaller.
  if (a < 1 || a > std::min(255, kMaxPoints)) return;
  inWorkArea(mode, [&] {
    for (int i = 1; i <= n; ++i) {
      if (hasEdge(a, i)) drawEdge(points[a - 1], points[i - 1]);
    }
  });
}

void indexObject(std::int32_t position) {
  LineSettingsType line;
  GetLineSettings(line);
  // The current colour and line settings are recorded, so they must already be those of the object
  // when this is called.
  const ObjectIndexEntry entry{
      position, static_cast<std::uint8_t>(GetColor()), static_cast<std::int16_t>(line.lineStyle),
      static_cast<std::int16_t>(line.pattern), static_cast<std::int16_t>(line.thickness)};
  RecordList& index = editorRecords.objectIndex;
  AppendRecord(index, &entry);
  // Elements are numbered from 1, so the count after the append is the new entry's number.
  Seek(index, index.count);
}

namespace {

struct EllipsePoint {
  std::int16_t x, y;
};

// The screen point i of an n-sector ellipse (i = 0 is the bottom point).
EllipsePoint ellipsePoint(std::int16_t cx, std::int16_t cy, double rx, double ry, int n, int i) {
  if (i == 0) return {cx, low16(cy + roundHalfAway(ry))};
  const double step = 2 * std::numbers::pi / n;
  return {low16(roundHalfAway(rx * std::sin(i * step) + cx)),
          low16(roundHalfAway(ry * std::cos(i * step) + cy))};
}

Point3D worldPoint(EllipsePoint p) {
  return {toWorldX(p.x), toWorldY(p.y), toWorldLength(pointer.pointerZ)};
}

}  // namespace

void buildEllipse(std::int16_t cx, std::int16_t cy, double rx, double ry, int n) {
  // n sectors make n + 1 points, so n stops one short of the buffer's capacity.
  n = std::clamp(n, 1, kMaxPoints - 1);
  const EllipsePoint start = ellipsePoint(cx, cy, rx, ry, n, 0);
  pointBuffer.points[0] = worldPoint(start);
  clearEdges();
  MoveTo(start.x, start.y);
  for (int i = 1; i <= n; ++i) {
    const EllipsePoint p = ellipsePoint(cx, cy, rx, ry, n, i);
    LineTo(p.x, p.y);
    pointBuffer.points[i] = worldPoint(p);
    // Point i sits at index i but is number i + 1 in the bitmap, so this joins it to its
    // predecessor: four sectors give 5 points and 4 edges.
    setEdge(i + 1, i);
  }
  pointBuffer.pointCount = static_cast<std::int16_t>(n + 1);
}

void traceEllipse(std::int16_t cx, std::int16_t cy, double rx, double ry, int n) {
  // The same limits as in buildEllipse, so that both draw the same polygon for any n.
  n = std::clamp(n, 1, kMaxPoints - 1);
  const EllipsePoint start = ellipsePoint(cx, cy, rx, ry, n, 0);
  MoveTo(start.x, start.y);
  for (int i = 1; i <= n; ++i) {
    const EllipsePoint p = ellipsePoint(cx, cy, rx, ry, n, i);
    LineTo(p.x, p.y);
  }
}

// For example, 110 about a centre of 100 with factor 1.5 gives 15 + 100 = 115.
Point3D scaleAbout(Point3D point, Point3D centre, double sx, double sy, double sz) {
  // Added in 64 bits: a damaged factor rounds to a 32-bit end, and the sum wraps to 16 bits.
  auto axis = [](std::int16_t v, std::int16_t w, double s) {
    return low16(std::int64_t{roundHalfAway((v - w) * s)} + w);
  };
  return {axis(point.x, centre.x, sx), axis(point.y, centre.y, sy), axis(point.z, centre.z, sz)};
}

// Fractions are dropped, not carried: 10 shifted by 0.5 stays 10 however often it is repeated,
// while -10 becomes -9. Small steps should therefore be summed before the call.
Point3D translateBy(Point3D point, double dx, double dy, double dz) {
  return {low16(truncTowardZero(point.x + dx)), low16(truncTowardZero(point.y + dy)),
          low16(truncTowardZero(point.z + dz))};
}

// Each product is cut back to 8.8 before the next, so errors build up when results are turned
// again; turning the original point by the total angle avoids that. With a1 a quarter turn and the
// others 0, an offset of (10, 0, 0) becomes (0, -10, 0).
Point3D rotateAbout(Point3D point, Point3D centre, double a1, double a2, double a3) {
  auto c = [](double a) { return low16(truncTowardZero(std::cos(a) * 256)); };
  auto s = [](double a) { return low16(truncTowardZero(std::sin(a) * 256)); };
  auto M = [](std::int32_t a, std::int32_t b) { return fixMul(low16(a), low16(b)); };
  const std::int16_t c1 = c(a1), s1 = s(a1), c2 = c(a2), s2 = s(a2), c3 = c(a3), s3 = s(a3);
  const auto dx = low16(point.x - centre.x), dy = low16(point.y - centre.y),
             dz = low16(point.z - centre.z);
  const std::int32_t x = centre.x + M(M(c1, c2), dx) + M(M(s1, c2), dy) - M(s2, dz);
  const std::int32_t y = centre.y + M(M(M(s1, s2), s3) + M(c1, c3), dy) +
                         M(M(M(c1, s2), s3) + M(-s1, c3), dx) + M(M(c2, s3), dz);
  const std::int32_t z = centre.z + M(M(M(s1, s2), c3) + M(-c1, s3), dy) +
                         M(M(M(c1, s2), c3) + M(s1, s3), dx) + M(M(c2, c3), dz);
  return {low16(x), low16(y), low16(z)};
}
