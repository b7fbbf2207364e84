#pragma once
// Wireframe objects: the point buffer with its edge bitmap, drawing the edges through the
// oblique projection, the index of the objects of the frame being played, the ellipse
// builder, and the three point transforms (scale, translate, rotate) that the animated
// transform and the body-of-revolution builder use.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_records.h"

using PointArray = std::array<Point3D, kMaxPoints>;  // point i (1-based) at index i - 1

struct PointBuffer {
  PointArray points{};
  std::int16_t pointCount = 0;
};

extern PointBuffer pointBuffer;

void ResetPointBuffer();

// Draws, in write mode 0 (CopyPut) or 1 (XORPut) and the current colour and line style,
// every edge i-j (1 <= i < j <= n, at most 400) of the edge bitmap inside the work area;
// the graphics settings are kept and the work area is left at the end.
void drawEdges(const Point3D* points, int n, int mode);
// The same for the edges between point a and points 1..n only.
void drawEdgesFrom(const Point3D* points, int a, int n, int mode);

// An edge between points i and j (1-based, i < j).
struct Edge {
  std::int16_t i, j;
};
// The edges of the edge bitmap among the first n points (at most 400), in the order
// drawEdges draws them.
std::vector<Edge> edgeList(int n);
// Draws the edges listed as drawEdges draws those of the bitmap.
void drawEdgeList(const Point3D* points, std::span<const Edge> edges, int mode);

// Appends {position, colour, line style, pattern, thickness} to the object index and makes
// it the index's current element.
void indexObject(std::int32_t position);

// An ellipse of n sectors (1..399) round the screen point (cx, cy) with radii rx, ry in
// pixels, drawn with lines from its bottom point counter-clockwise and stored in the point
// buffer as n + 1 points at the pointer's depth, each joined to the one before; the last
// point lies on the first and is not joined to it.
void buildEllipse(std::int16_t cx, std::int16_t cy, double rx, double ry, int n);
// Draws the same polygon without storing it.
void traceEllipse(std::int16_t cx, std::int16_t cy, double rx, double ry, int n);

// v -> round((v - w) * s) + w per axis.
Point3D scaleAbout(Point3D point, Point3D centre, double sx, double sy, double sz);
// v -> trunc(v + d) per axis.
Point3D translateBy(Point3D point, double dx, double dy, double dz);
// The rotation Rz.Ry.Rx transposed about centre, angles in radians, with truncated 8.8
// sines and cosines.
Point3D rotateAbout(Point3D point, Point3D centre, double a1, double a2, double a3);
