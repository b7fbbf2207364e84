// The graphics library's fills: fill styles and patterns, bars, 3-D bars, filled polygons,
// filled ellipses, pie slices and the clearing of the page and of the viewport. Patterns
// are aligned to the screen: pixel (x, y) takes bit 7 - x mod 8 of pattern row y mod 8.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "graph/graph.h"
#include "graph/private/graph_state.h"
#include "graph/private/strokes.h"

namespace {

// The predefined fill patterns, eight rows each, most significant bit leftmost.
constexpr FillPatternType kFillPatterns[UserFill] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill: background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill: thick horizontal lines
    {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08},  // LtSlashFill: thin /
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SlashFill: thick /
    {0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E},  // BkSlashFill: thick back slashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LtBkSlashFill: light back slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill: light square hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill: diagonal cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill: interleaving lines
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill: widely spaced dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill: closely spaced dots
};

// Fills rows top..bottom between x1 and x2 (screen coordinates) with the fill style,
// clipped to the canvas.
void fillRect(const Canvas& canvas, ClipRect rect) {
  rect = rect.intersect(canvas.clip);
  if (rect.empty()) return;
  const FillPatternType& pattern = currentFillPattern();
  for (int y = rect.top; y <= rect.bottom; ++y)
    planar::fillSpan(canvas.page, y, rect.left, rect.right, pattern[y & 7], graph.fill.color,
                     planar::Op::Copy);
}

// One run of a filled shape in the fill style, clipped to the canvas.
void fillRun(const Canvas& canvas, int y, int x1, int x2) {
  fillRect(canvas, {x1, y, x2, y});
}

void fillEllipseRows(const Canvas& canvas, int cx, int cy, const EllipseArc& arc) {
  for (int k = -arc.yRadius; k <= arc.yRadius; ++k) {
    const int y = cy - k;
    if (y < canvas.clip.top || y > canvas.clip.bottom) continue;
    const int w = ellipseHalfWidth(arc.xRadius, arc.yRadius, std::abs(k));
    if (arc.range.whole) {
      fillRun(canvas, y, cx - w, cx + w);
      continue;
    }
    int runStart = 0;
    bool open = false;
    for (int dx = -w; dx <= w + 1; ++dx) {
      const bool inside = dx <= w && arc.contains(dx, k);
      if (inside && !open) runStart = dx;
      if (!inside && open) fillRun(canvas, y, cx + runStart, cx + dx - 1);
      open = inside;
    }
  }
}

// Draws a filled ellipse or sector with its outline; the radii go to the arc's ends.
void filledEllipse(int x, int y, int xRadius, int yRadius, const ArcRange& range) {
  if (xRadius < 0 || yRadius < 0) return;
  Canvas canvas;
  if (!canvas) return;
  const int cx = x + canvas.originX, cy = y + canvas.originY;
  const EllipseArc arc(xRadius, yRadius, range);
  recordArc(canvas, cx, cy, arc);
  const ClipRect box{cx - xRadius - 1, cy - yRadius - 1, cx + xRadius + 1, cy + yRadius + 1};
  if (box.intersect(canvas.clip).empty()) return;
  fillEllipseRows(canvas, cx, cy, arc);
  outlineEllipse(canvas, cx, cy, arc);
  if (range.whole) return;
  Segment radii[2] = {{cx, cy, cx + arc.startX, cy - arc.startY},
                      {cx, cy, cx + arc.endX, cy - arc.endY}};
  strokeSegments(canvas, radii, 2, CopyPut);
}

}  // namespace

const FillPatternType& currentFillPattern() {
  return graph.fill.pattern == UserFill ? graph.userFill : kFillPatterns[graph.fill.pattern];
}

// --- attributes ---

void SetFillStyle(int pattern, int color) {
  if (pattern < EmptyFill || pattern >= UserFill) {
    graph.result = grError;
    return;
  }
  graph.fill = {static_cast<std::uint16_t>(pattern), static_cast<std::uint16_t>(color & MaxColors)};
}

void SetFillPattern(const FillPatternType& pattern, int color) {
  graph.userFill = pattern;
  graph.fill = {UserFill, static_cast<std::uint16_t>(color & MaxColors)};
}

void GetFillPattern(FillPatternType& pattern) {
  pattern = graph.userFill;
}
void GetFillSettings(FillSettingsType& fillInfo) {
  fillInfo = graph.fill;
}

// --- clearing ---

void ClearDevice() {
  Canvas canvas;
  graph.cpX = graph.cpY = 0;
  if (!canvas) return;
  for (int y = 0; y < planar::kHeight; ++y)
    planar::fillSpan(canvas.page, y, 0, planar::kWidth - 1, 0x00, 0, planar::Op::Copy);
}

void ClearViewPort() {
  Canvas canvas;
  graph.cpX = graph.cpY = 0;
  if (!canvas) return;
  const ViewPortType& v = graph.viewPort;
  for (int y = v.y1; y <= v.y2; ++y)
    planar::fillSpan(canvas.page, y, v.x1, v.x2, 0x00, 0, planar::Op::Copy);
}

// --- bars ---

void Bar(int x1, int y1, int x2, int y2) {
  Canvas canvas;
  if (!canvas) return;
  fillRect(canvas, {std::min(x1, x2) + canvas.originX, std::min(y1, y2) + canvas.originY,
                    std::max(x1, x2) + canvas.originX, std::max(y1, y2) + canvas.originY});
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  Canvas canvas;
  if (!canvas) return;
  const int left = std::min(x1, x2) + canvas.originX, right = std::max(x1, x2) + canvas.originX;
  const int upper = std::min(y1, y2) + canvas.originY, lower = std::max(y1, y2) + canvas.originY;
  fillRect(canvas, {left, upper, right, lower});
  // The back face: depth to the right, three quarters of it up (45 degrees on the screen).
  const int d = std::max(depth, 0), up = d * 3 / 4;
  std::vector<Segment> edges = {{left, upper, right, upper},
                                {right, upper, right, lower},
                                {right, lower, left, lower},
                                {left, lower, left, upper}};
  if (d > 0) {
    edges.push_back({right, lower, right + d, lower - up});
    edges.push_back({right + d, lower - up, right + d, upper - up});
    if (top) {
      edges.push_back({right, upper, right + d, upper - up});
      edges.push_back({left, upper, left + d, upper - up});
      edges.push_back({left + d, upper - up, right + d, upper - up});
    }
  }
  strokeSegments(canvas, edges.data(), static_cast<int>(edges.size()), CopyPut);
}

// --- polygons and ellipses ---

namespace {

// An edge of a filled polygon, top to bottom, with the pixels its outline has in each row.
struct PolygonEdge {
  int x1, y1, x2, y2;  // y1 < y2
  RowExtents outline;
};

// The non-horizontal edges of a polygon in screen coordinates; outlines are kept for the
// rows top..bottom only.
std::vector<PolygonEdge> polygonEdges(const std::vector<Segment>& sides, int top, int bottom) {
  std::vector<PolygonEdge> edges;
  for (const Segment& s : sides) {
    if (s.y1 == s.y2) continue;
    const bool down = s.y1 < s.y2;
    PolygonEdge e{
        down ? s.x1 : s.x2, down ? s.y1 : s.y2, down ? s.x2 : s.x1, down ? s.y2 : s.y1,
        RowExtents(std::max(std::min(s.y1, s.y2), top), std::min(std::max(s.y1, s.y2), bottom))};
    strokeLine(e.outline, e.x1, e.y1, e.x2, e.y2, 0xFFFF, false);
    edges.push_back(std::move(e));
  }
  return edges;
}

}  // namespace

// Scan conversion with the even-odd rule: on every row the crossings of the edges (each
// edge taken from its upper end down to just above its lower end) pair up into runs. A run
// ends on the pixel nearest its crossing among those the edge's outline has in that row, so
// that no fill pixel lies outside the outline.
void FillPoly(int numPoints, const PointType* polyPoints) {
  if (numPoints < 2 || polyPoints == nullptr) return;
  Canvas canvas;
  if (!canvas) return;
  std::vector<Segment> sides;
  int top = polyPoints[0].y + canvas.originY, bottom = top;
  for (int i = 0; i < numPoints; ++i) {
    const PointType& a = polyPoints[i];
    const PointType& b = polyPoints[(i + 1) % numPoints];
    sides.push_back(
        {a.x + canvas.originX, a.y + canvas.originY, b.x + canvas.originX, b.y + canvas.originY});
    top = std::min(top, a.y + canvas.originY);
    bottom = std::max(bottom, a.y + canvas.originY);
  }
  top = std::max(top, canvas.clip.top);
  bottom = std::min(bottom, canvas.clip.bottom);
  const std::vector<PolygonEdge> edges = polygonEdges(sides, top, bottom);
  struct Crossing {
    double x;
    int pixel;
    bool operator<(const Crossing& o) const { return x < o.x; }
  };
  std::vector<Crossing> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (const PolygonEdge& e : edges) {
      if (y < e.y1 || y >= e.y2) continue;
      const double x = e.x1 + static_cast<double>(y - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1);
      const int pixel =
          std::clamp(static_cast<int>(std::lround(x)), e.outline.left(y), e.outline.right(y));
      crossings.push_back({x, pixel});
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      fillRun(canvas, y, crossings[i].pixel, crossings[i + 1].pixel);
  }
  strokeSegments(canvas, sides.data(), static_cast<int>(sides.size()), CopyPut);
}

void FillEllipse(int x, int y, int xRadius, int yRadius) {
  filledEllipse(x, y, xRadius, yRadius, arcRange(0, 360));
}

void PieSlice(int x, int y, int stAngle, int endAngle, int radius) {
  if (radius < 0) return;
  filledEllipse(x, y, radius, aspectRadius(radius), arcRange(stAngle, endAngle));
}
