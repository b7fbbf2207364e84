// The graphics library's pixels, lines and outlines: write modes, line styles, the current
// position, rectangles, polylines, circles, arcs and ellipses.

#include <algorithm>
#include <vector>

#include "ega/ega.h"
#include "graph/graph.h"
#include "graph/private/graph_state.h"
#include "graph/private/strokes.h"
#include "machine/machine.h"

namespace {

// Bits of the predefined line styles, drawn most significant bit first.
constexpr std::uint16_t kLinePatterns[4] = {
    0xFFFF,  // SolidLn
    0xCCCC,  // DottedLn: two on, two off
    0xFC78,  // CenterLn: long dash, gap, short dash, gap
    0xF8F8,  // DashedLn: five on, three off
};

// Coordinates are the library's 16-bit integers; keeps the rasteriser's work bounded.
int clamp16(int v) {
  // The upper bound leaves room for the viewport origin that was added before the call: 32767 +
  // 639 = 33406 passes unchanged, and only sums above 33407 are pulled back.
  return std::clamp(v, -32768, 32767 + 640);
}

// Draws segments given in viewport coordinates; translates them in place.
void drawSegments(Segment* segments, int count) {
  // The canvas has to stay in scope until the stroking is done, because its destructor tells the
  // card that the page was touched.
  Canvas canvas;
  if (!canvas) return;
  for (int i = 0; i < count; ++i) {
    Segment& s = segments[i];
    // The new segment is built in full before the assignment, so the old coordinates are all read
    // first. The array then holds screen coordinates and must not be passed in again.
    s = {clamp16(s.x1 + canvas.originX), clamp16(s.y1 + canvas.originY),
         clamp16(s.x2 + canvas.originX), clamp16(s.y2 + canvas.originY)};
  }
  strokeSegments(canvas, segments, count, graph.writeMode);
}

void drawEllipse(int x, int y, int xRadius, int yRadius, const ArcRange& range) {
  // A negative radius draws nothing and sets no error code; zero is let through.
  if (xRadius < 0 || yRadius < 0) return;
  Canvas canvas;
  if (!canvas) return;
  const EllipseArc arc(xRadius, yRadius, range);
  recordArc(canvas, x + canvas.originX, y + canvas.originY, arc);
  outlineEllipse(canvas, x + canvas.originX, y + canvas.originY, arc);
}

}  // namespace

// --- attributes ---

void SetWriteMode(int mode) {
  if (mode != CopyPut && mode != XORPut) {
    graph.result = grError;
    return;
  }
  graph.writeMode = mode;
}

void SetLineStyle(int lineStyle, unsigned pattern, int thickness) {
  // The range check also keeps lineStyle a valid index into kLinePatterns below.
  if (lineStyle < SolidLn || lineStyle > UserBitLn ||
      (thickness != NormWidth && thickness != ThickWidth)) {
    graph.result = grError;
    return;
  }
  // The record keeps the caller's pattern even for a predefined style: DottedLn with 0x1234
  // reports 0x1234 from GetLineSettings, while linePattern becomes 0xCCCC.
  graph.line = {static_cast<std::uint16_t>(lineStyle), static_cast<std::uint16_t>(pattern),
                static_cast<std::uint16_t>(thickness)};
  graph.linePattern =
      lineStyle == UserBitLn ? static_cast<std::uint16_t>(pattern) : kLinePatterns[lineStyle];
}

void GetLineSettings(LineSettingsType& lineInfo) {
  lineInfo = graph.line;
}

// --- pixels ---

void PutPixel(int x, int y, int color) {
  Canvas canvas;
  if (!canvas) return;
  x += canvas.originX;
  y += canvas.originY;
  // The clip test needs screen coordinates, so it follows the translation. The write mode plays no
  // part here.
  if (!canvas.clip.contains(x, y)) return;
  planar::setPixel(canvas.page, x, y, color & MaxColors);
}

int GetPixel(int x, int y) {
  // Reads without a Canvas, so no error code is set and the card is not touched. The test below is
  // against the screen, not the clip rectangle, so pixels outside the viewport can be read; 0 may
  // mean colour 0 or no pixel.
  if (!graph.installed || !graph.graphicsOn) return 0;
  x += graph.viewPort.x1;
  y += graph.viewPort.y1;
  if (!kScreenRect.contains(x, y)) return 0;
  return planar::pixelAt(planar::pageOf(pc().ega(), graph.activePage), x, y);
}

// --- current position ---

void MoveTo(int x, int y) {
  graph.cpX = x;
  graph.cpY = y;
}

void MoveRel(int dx, int dy) {
  MoveTo(graph.cpX + dx, graph.cpY + dy);
}
int GetX() {
  return graph.cpX;
}
int GetY() {
  return graph.cpY;
}

// --- lines ---

void Line(int x1, int y1, int x2, int y2) {
  Segment segment{x1, y1, x2, y2};
  drawSegments(&segment, 1);
}

// The position moves to the end point even when the line is clipped away or nothing can be drawn.
void LineTo(int x, int y) {
  Line(graph.cpX, graph.cpY, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) {
  LineTo(graph.cpX + dx, graph.cpY + dy);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  // The sides run head to tail and end where they began, so the two corners may be given in either
  // order.
  Segment sides[4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
  drawSegments(sides, 4);
}

void DrawPoly(int numPoints, const PointType* polyPoints) {
  if (numPoints <= 0 || polyPoints == nullptr) return;
  std::vector<Segment> segments;
  // A single point has no neighbour to join, so it becomes a segment of zero length.
  if (numPoints == 1)
    segments.push_back({polyPoints[0].x, polyPoints[0].y, polyPoints[0].x, polyPoints[0].y});
  // n points give n - 1 segments and the outline is not closed: a triangle takes four points, the
  // last repeating the first.
  for (int i = 0; i + 1 < numPoints; ++i)
    segments.push_back(
        {polyPoints[i].x, polyPoints[i].y, polyPoints[i + 1].x, polyPoints[i + 1].y});
  drawSegments(segments.data(), static_cast<int>(segments.size()));
}

// --- circles, arcs, ellipses ---

void Circle(int x, int y, int radius) {
  if (radius < 0) return;
  drawEllipse(x, y, radius, aspectRadius(radius), arcRange(0, 360));
}

void Arc(int x, int y, int stAngle, int endAngle, int radius) {
  if (radius < 0) return;
  drawEllipse(x, y, radius, aspectRadius(radius), arcRange(stAngle, endAngle));
}

void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius) {
  drawEllipse(x, y, xRadius, yRadius, arcRange(stAngle, endAngle));
}

void GetArcCoords(ArcCoordsType& arcCoords) {
  arcCoords = graph.arcCoords;
}
