#include "graph/private/strokes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The EGA's 640x350 pixels are taller than wide: the library's aspect ratio is 7750/10000.
constexpr int kAspectX = 7750;
constexpr int kAspectY = 10000;
constexpr double kPi = 3.14159265358979323846;

// Joins consecutive pixels of one row into runs, widened to three rows for thick lines.
class RunJoiner {
 public:
  RunJoiner(SpanSink& sink, bool thick) : sink_(sink), thick_(thick) {}
  ~RunJoiner() { flush(); }

  void add(int x, int y) {
    if (open_ && y == y_ && (x == x2_ + 1 || x == x1_ - 1)) {
      x1_ = std::min(x1_, x);
      x2_ = std::max(x2_, x);
      return;
    }
    flush();
    open_ = true;
    x1_ = x2_ = x;
    y_ = y;
  }

  void flush() {
    if (!open_) return;
    open_ = false;
    sink_.span(y_, x1_, x2_);
    if (thick_) {
      sink_.span(y_ - 1, x1_, x2_);
      sink_.span(y_ + 1, x1_, x2_);
    }
  }

 private:
  SpanSink& sink_;
  bool thick_;
  bool open_ = false;
  int x1_ = 0, x2_ = 0, y_ = 0;
};

bool patternBit(std::uint16_t pattern, int step) {
  return (pattern >> (15 - (step & 15))) & 1;
}

// Emits span [x1, x2] of row y, or for a thick outline the 3-pixel border around it.
void outlineSpan(SpanSink& sink, int y, int x1, int x2, bool thick) {
  if (!thick) {
    sink.span(y, x1, x2);
    return;
  }
  for (int r = y - 1; r <= y + 1; ++r) sink.span(r, x1 - 1, x2 + 1);
}

}  // namespace

// --- sinks ---

void PaintSink::span(int y, int x1, int x2) {
  const ClipRect& c = canvas_.clip;
  if (y < c.top || y > c.bottom) return;
  x1 = std::max(x1, c.left);
  x2 = std::min(x2, c.right);
  if (x1 > x2) return;
  planar::fillSpan(canvas_.page, y, x1, x2, 0xFF, color_, op_);
}

MaskSink::MaskSink(const Canvas& canvas, const ClipRect& area)
    : canvas_(canvas),
      area_(area),
      rowBytes_((area.right - area.left) / 8 + 1),
      bits_(static_cast<std::size_t>(rowBytes_) *
            static_cast<std::size_t>(area.bottom - area.top + 1)) {}

void MaskSink::span(int y, int x1, int x2) {
  if (y < area_.top || y > area_.bottom) return;
  x1 = std::max(x1, area_.left) - area_.left;
  x2 = std::min(x2, area_.right) - area_.left;
  std::uint8_t* row = bits_.data() + static_cast<std::size_t>(y - area_.top) * rowBytes_;
  for (int x = x1; x <= x2; ++x)
    row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | (0x80 >> (x & 7)));
}

void MaskSink::flush(int color) {
  const int width = area_.right - area_.left + 1;
  for (int y = area_.top; y <= area_.bottom; ++y) {
    const planar::Bits row{bits_.data() + static_cast<std::size_t>(y - area_.top) * rowBytes_,
                           rowBytes_};
    planar::maskedSpan(canvas_.page, y, area_.left, width, row, 0, 0xFF, color, planar::Op::Xor);
  }
}

RowExtents::RowExtents(int top, int bottom)
    : top_(top),
      rows_(static_cast<std::size_t>(std::max(bottom - top + 1, 0)), {INT_MAX, INT_MIN}) {}

void RowExtents::span(int y, int x1, int x2) {
  if (y < top_ || y - top_ >= static_cast<int>(rows_.size())) return;
  Row& row = rows_[static_cast<std::size_t>(y - top_)];
  row.left = std::min(row.left, x1);
  row.right = std::max(row.right, x2);
}

// --- lines ---

namespace {

// The walk's state after step steps of a Bresenham walk of minor / major (major > 0): the
// steps taken along the minor axis, and the error term before the next step's test.
struct WalkState {
  std::int64_t minorSteps;
  std::int64_t error;
};
WalkState walkStateAt(std::int64_t major, std::int64_t minor, std::int64_t steps) {
  const std::int64_t taken = (2 * minor * steps + major - 1) / (2 * major);
  return {taken, 2 * minor - major + 2 * minor * steps - 2 * major * taken};
}

}  // namespace

void strokeLine(SpanSink& sink, int x1, int y1, int x2, int y2, std::uint16_t pattern, bool thick,
                const ClipRect& walk) {
  // The pixels are found walking from the end with the lower major coordinate, so that a
  // line covers the same pixels both ways; the pattern counts its steps from (x1, y1).
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const bool xMajor = dx >= dy;
  const bool reversed = xMajor ? x2 < x1 : y2 < y1;
  if (reversed) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int steps = std::max(dx, dy);
  const auto drawn = [&](int i) { return patternBit(pattern, reversed ? steps - i : i); };
  // Only the steps whose major coordinate lies in walk can draw anything (a thick line
  // widens across the major axis only); the walk starts at the first of them in the state
  // it would have there.
  const int low = xMajor ? walk.left - x1 : walk.top - y1;
  const int high = xMajor ? walk.right - x1 : walk.bottom - y1;
  const int first = std::max(0, low), last = std::min(steps, high);
  if (first > last) return;
  const WalkState at = steps == 0 ? WalkState{0, 0} : walkStateAt(steps, std::min(dx, dy), first);
  if (xMajor) {
    const int sy = y1 <= y2 ? 1 : -1;
    RunJoiner runs(sink, thick);
    int error = static_cast<int>(at.error);
    for (int i = first, x = x1 + first, y = y1 + sy * static_cast<int>(at.minorSteps); i <= last;
         ++i, ++x) {
      if (drawn(i)) {
        runs.add(x, y);
      } else {
        runs.flush();
      }
      if (error > 0) {
        y += sy;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
    return;
  }
  const int sx = x1 <= x2 ? 1 : -1;
  int error = static_cast<int>(at.error);
  for (int i = first, x = x1 + sx * static_cast<int>(at.minorSteps), y = y1 + first; i <= last;
       ++i, ++y) {
    if (drawn(i)) {
      if (thick) {
        sink.span(y, x - 1, x + 1);
      } else {
        sink.span(y, x, x);
      }
    }
    if (error > 0) {
      x += sx;
      error -= 2 * dy;
    }
    error += 2 * dx;
  }
}

// --- ellipses ---

ArcRange arcRange(int stAngle, int endAngle) {
  const int start = ((stAngle % 360) + 360) % 360;
  const int end = ((endAngle % 360) + 360) % 360;
  const int span = ((end - start) % 360 + 360) % 360;
  const bool whole = std::abs(endAngle - stAngle) >= 360 || (span == 0 && stAngle != endAngle);
  return {whole, start, span};
}

int ellipseHalfWidth(int xRadius, int yRadius, int k) {
  const double ry = yRadius + 0.5;
  const double t = 1.0 - (k * k) / (ry * ry);
  if (t <= 0) return -1;
  return static_cast<int>(std::floor((xRadius + 0.5) * std::sqrt(t)));
}

namespace {

// Where the outline of row k starts: row k joins the row above it, its outline runs from
// just beyond that row's end out to its own end, so the outline has no gaps where it runs
// flat. The outline pixels of row k are ringStart..ellipseHalfWidth on each side.
int ringStart(int xRadius, int yRadius, int k) {
  return std::min(ellipseHalfWidth(xRadius, yRadius, k),
                  ellipseHalfWidth(xRadius, yRadius, k + 1) + 1);
}

// The outline pixel nearest the ellipse's point at an angle: the point rounded, then
// moved along its row onto the outline. Offsets from the centre, y upwards.
void arcEnd(int xRadius, int yRadius, int angle, int& dx, int& dy) {
  const double a = angle * kPi / 180.0;
  const int x = static_cast<int>(std::lround(xRadius * std::cos(a)));
  dy = static_cast<int>(std::lround(yRadius * std::sin(a)));
  const int k = std::abs(dy);
  const int m = std::clamp(std::abs(x), ringStart(xRadius, yRadius, k),
                           ellipseHalfWidth(xRadius, yRadius, k));
  dx = (x != 0 ? x < 0 : std::cos(a) < 0) ? -m : m;
}

// Angles measured on the ellipse's axes, for flat ellipses whose ends may be the centre.
bool inAngles(const ArcRange& range, int dx, int dy, int xRadius, int yRadius) {
  if (dx == 0 && dy == 0) return true;
  const bool flat = xRadius == 0 || yRadius == 0;
  const double u = flat ? dx : static_cast<double>(dx) * yRadius;
  const double v = flat ? dy : static_cast<double>(dy) * xRadius;
  double angle = std::atan2(v, u) * 180.0 / kPi;
  if (angle < 0) angle += 360.0;
  double from = angle - range.start;
  if (from < 0) from += 360.0;
  return from <= range.span;
}

std::int64_t cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  return ax * by - ay * bx;
}

}  // namespace

EllipseArc::EllipseArc(int radiusX, int radiusY, const ArcRange& angles)
    : xRadius(radiusX), yRadius(radiusY), range(angles) {
  arcEnd(xRadius, yRadius, range.start, startX, startY);
  arcEnd(xRadius, yRadius, range.start + range.span, endX, endY);
  const std::int64_t turn = cross(startX, startY, endX, endY);
  const std::int64_t along = std::int64_t{startX} * endX + std::int64_t{startY} * endY;
  if (range.whole) {
    sweep_ = Sweep::Whole;
  } else if (xRadius == 0 || yRadius == 0) {
    sweep_ = Sweep::Angles;
  } else if (turn > 0 || (turn == 0 && along < 0)) {
    sweep_ = Sweep::Convex;
  } else if (turn < 0) {
    sweep_ = Sweep::Reflex;
  } else {
    // Both ends on one pixel: a short arc keeps to it, a long one goes all the way round.
    sweep_ = range.span < 180 ? Sweep::Ray : Sweep::Whole;
  }
}

bool EllipseArc::contains(int dx, int dy) const {
  switch (sweep_) {
    case Sweep::Whole:
      return true;
    case Sweep::Ray:
      return cross(startX, startY, dx, dy) == 0 &&
             std::int64_t{startX} * dx + std::int64_t{startY} * dy >= 0;
    case Sweep::Convex:
      return cross(startX, startY, dx, dy) >= 0 && cross(dx, dy, endX, endY) >= 0;
    case Sweep::Reflex:
      return cross(startX, startY, dx, dy) >= 0 || cross(dx, dy, endX, endY) >= 0;
    case Sweep::Angles:
      return inAngles(range, dx, dy, xRadius, yRadius);
  }
  return false;
}

void recordArc(const Canvas& canvas, int cx, int cy, const EllipseArc& arc) {
  const auto local = [](int v, int origin) { return static_cast<std::int16_t>(v - origin); };
  graph.arcCoords = {local(cx, canvas.originX),
                     local(cy, canvas.originY),
                     local(cx + arc.startX, canvas.originX),
                     local(cy - arc.startY, canvas.originY),
                     local(cx + arc.endX, canvas.originX),
                     local(cy - arc.endY, canvas.originY)};
}

void strokeEllipse(SpanSink& sink, int cx, int cy, const EllipseArc& arc, bool thick) {
  if (!arc.range.whole && arc.range.span == 0) {
    outlineSpan(sink, cy - arc.startY, cx + arc.startX, cx + arc.startX, thick);
    return;
  }
  for (int k = 0; k <= arc.yRadius; ++k) {
    const int w = ellipseHalfWidth(arc.xRadius, arc.yRadius, k);
    const int lo = ringStart(arc.xRadius, arc.yRadius, k);
    for (int side = 0; side < (k == 0 ? 1 : 2); ++side) {
      const int dy = side == 0 ? k : -k;
      const int y = cy - dy;
      if (arc.range.whole) {
        outlineSpan(sink, y, cx + lo, cx + w, thick);
        outlineSpan(sink, y, cx - w, cx - lo, thick);
        continue;
      }
      for (int x = lo; x <= w; ++x) {
        if (arc.contains(x, dy)) outlineSpan(sink, y, cx + x, cx + x, thick);
        if (x != 0 && arc.contains(-x, dy)) outlineSpan(sink, y, cx - x, cx - x, thick);
      }
    }
  }
}

// --- figures in the current drawing attributes ---

namespace {

// A thick figure of several segments gets a 3x3 square on every point where two of its
// segments meet and one of them draws its end pixel there: the steps of a thick line run
// across its major axis only, which would leave the outer corners of the figure blank.
void closeThickCorners(SpanSink& sink, const Segment* segments, int count, std::uint16_t pattern) {
  struct End {
    int x, y, segment;
    bool drawn;
    bool operator<(const End& o) const { return x != o.x ? x < o.x : y < o.y; }
  };
  std::vector<End> ends;
  for (int i = 0; i < count; ++i) {
    const Segment& s = segments[i];
    const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    ends.push_back({s.x1, s.y1, i, patternBit(pattern, 0)});
    ends.push_back({s.x2, s.y2, i, patternBit(pattern, steps)});
  }
  std::sort(ends.begin(), ends.end());
  for (std::size_t first = 0, next = 0; first < ends.size(); first = next) {
    bool joint = false, drawn = false;
    for (next = first; next < ends.size() && !(ends[first] < ends[next]); ++next) {
      joint = joint || ends[next].segment != ends[first].segment;
      drawn = drawn || ends[next].drawn;
    }
    if (!joint || !drawn) continue;
    const End& e = ends[first];
    for (int y = e.y - 1; y <= e.y + 1; ++y) sink.span(y, e.x - 1, e.x + 1);
  }
}

// Every segment, and for thick lines the corners between them; only the part of each line
// inside walk is walked.
void strokeFigure(SpanSink& sink, const Segment* segments, int count, bool thick,
                  const ClipRect& walk) {
  for (int i = 0; i < count; ++i)
    strokeLine(sink, segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2,
               graph.linePattern, thick, walk);
  if (thick && count > 1) closeThickCorners(sink, segments, count, graph.linePattern);
}

}  // namespace

void strokeSegments(const Canvas& canvas, const Segment* segments, int count, int writeMode) {
  if (count <= 0) return;
  const bool thick = graph.line.thickness == ThickWidth;
  const int pad = thick ? 1 : 0;
  ClipRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < count; ++i) {
    const Segment& s = segments[i];
    box = {std::min({box.left, s.x1, s.x2}) - pad, std::min({box.top, s.y1, s.y2}) - pad,
           std::max({box.right, s.x1, s.x2}) + pad, std::max({box.bottom, s.y1, s.y2}) + pad};
  }
  const ClipRect area = box.intersect(canvas.clip);
  if (area.empty()) return;
  if (writeMode == XORPut && count > 1) {
    MaskSink mask(canvas, area);
    strokeFigure(mask, segments, count, thick, area);
    mask.flush(graph.color);
    return;
  }
  PaintSink paint(canvas, graph.color, writeOp(writeMode));
  strokeFigure(paint, segments, count, thick, area);
}

void outlineEllipse(const Canvas& canvas, int cx, int cy, const EllipseArc& arc) {
  const bool thick = graph.line.thickness == ThickWidth;
  const int pad = thick ? 1 : 0;
  const ClipRect box{cx - arc.xRadius - pad, cy - arc.yRadius - pad, cx + arc.xRadius + pad,
                     cy + arc.yRadius + pad};
  if (box.intersect(canvas.clip).empty()) return;
  PaintSink paint(canvas, graph.color, planar::Op::Copy);
  strokeEllipse(paint, cx, cy, arc, thick);
}

int aspectRadius(int radius) {
  return (radius * kAspectX + kAspectY / 2) / kAspectY;
}
