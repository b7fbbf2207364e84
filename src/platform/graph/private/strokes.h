#pragma once
// Rasterisation of lines and ellipse outlines into horizontal runs of screen pixels, and
// the sinks that write those runs onto a Canvas: straight, or through a one-bit mask so that
// a figure of several strokes inverts each of its pixels exactly once in XORPut.

#include <cstdint>
#include <vector>

#include "graph/private/graph_state.h"

// Receives the pixels of a figure as runs x1..x2 (x1 <= x2) of row y, screen coordinates,
// not clipped.
class SpanSink {
 public:
  virtual void span(int y, int x1, int x2) = 0;

 protected:
  ~SpanSink() = default;
};

// Writes runs onto the canvas in one colour, clipped, with Copy or Xor.
class PaintSink final : public SpanSink {
 public:
  PaintSink(const Canvas& canvas, int color, planar::Op op)
      : canvas_(canvas), color_(color), op_(op) {}
  void span(int y, int x1, int x2) override;

 private:
  const Canvas& canvas_;
  int color_;
  planar::Op op_;
};

// Collects runs inside area (already clipped) and XORs them onto the canvas in flush().
class MaskSink final : public SpanSink {
 public:
  MaskSink(const Canvas& canvas, const ClipRect& area);
  void span(int y, int x1, int x2) override;
  void flush(int color);

 private:
  const Canvas& canvas_;
  ClipRect area_;
  int rowBytes_;
  std::vector<std::uint8_t> bits_;
};

// The leftmost and the rightmost pixel a figure has in each of the rows top..bottom;
// pixels of other rows are left out.
class RowExtents final : public SpanSink {
 public:
  RowExtents(int top, int bottom);
  void span(int y, int x1, int x2) override;
  // The pixels of row y lie between left(y) and right(y); left > right when there are none.
  int left(int y) const { return rows_[static_cast<std::size_t>(y - top_)].left; }
  int right(int y) const { return rows_[static_cast<std::size_t>(y - top_)].right; }

 private:
  struct Row {
    int left, right;
  };
  int top_;
  std::vector<Row> rows_;
};

// The whole plane of the library's coordinates, for a line walked without a bound.
inline constexpr ClipRect kEverywhere{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};

// The line from (x1, y1) to (x2, y2), both ends included; drawn from (x2, y2) to (x1, y1)
// it has the same pixels. Bit 15 - (i mod 16) of pattern says whether step i along the
// major axis, counted from (x1, y1), is drawn. A thick line covers three pixels across the
// major axis at every step. Only the steps whose major coordinate lies within walk are
// walked (the sink gets no pixel of the others), so a long line costs no more than the part
// of it that can be seen.
void strokeLine(SpanSink& sink, int x1, int y1, int x2, int y2, std::uint16_t pattern, bool thick,
                const ClipRect& walk = kEverywhere);

// The part of an ellipse between two angles (degrees, counter-clockwise from 3 o'clock),
// or all of it.
struct ArcRange {
  bool whole;
  int start;  // 0..359
  int span;   // 0..359 degrees from start on
};
ArcRange arcRange(int stAngle, int endAngle);

// Half width of row k (0 = the centre row, yRadius = the top) of the ellipse with these
// radii: the pixels -w..w of that row are inside.
int ellipseHalfWidth(int xRadius, int yRadius, int k);

// An arc of the ellipse with these radii. Its ends are the outline pixels nearest the
// points at its two angles; the arc's outline, the fill of its sector and the sector's
// radii all keep to the sector those ends bound, so that they meet without gaps or spills.
struct EllipseArc {
  EllipseArc(int radiusX, int radiusY, const ArcRange& angles);

  // True when the pixel (dx, dy) from the centre (dy upwards) lies in the sector swept
  // counter-clockwise from the start to the end.
  bool contains(int dx, int dy) const;

  int xRadius, yRadius;
  ArcRange range;
  int startX, startY, endX, endY;  // the ends, offsets from the centre, y upwards

 private:
  // How the ends bound the sector: not at all, to the ray through them (they coincide),
  // to at most a half turn, to more; flat ellipses measure angles instead.
  enum class Sweep : std::uint8_t { Whole, Ray, Convex, Reflex, Angles };
  Sweep sweep_;
};

// Records the centre and the ends of an arc centred on (cx, cy) for GetArcCoords.
void recordArc(const Canvas& canvas, int cx, int cy, const EllipseArc& arc);

// The outline of the arc centred on (cx, cy); thick outlines cover three pixels each way
// around every outline pixel.
void strokeEllipse(SpanSink& sink, int cx, int cy, const EllipseArc& arc, bool thick);

// Vertical radius that makes a circle of this horizontal radius look round on the EGA.
int aspectRadius(int radius);

// Line segments in screen coordinates.
struct Segment {
  int x1, y1, x2, y2;
};

// Draws segments in the current colour and line style with the write mode given (CopyPut
// or XORPut), clipped to the canvas. In XORPut the figure inverts each pixel once. With
// thick lines, points where segments meet are closed with a 3x3 square.
void strokeSegments(const Canvas& canvas, const Segment* segments, int count, int writeMode);

// The outline of an ellipse in the current colour and line thickness (always solid and
// copied, as the library draws arcs), clipped to the canvas.
void outlineEllipse(const Canvas& canvas, int cx, int cy, const EllipseArc& arc);
