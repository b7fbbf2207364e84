/*
 * Maps frame coordinates to the screen and back through one shared view, and turns depth into a
 * shift to the right and up. The work area is part of that mapping: entering it moves both the
 * viewport and the view's origin, so a world point keeps its place on the screen while its
 * coordinates become relative to the viewport. Each entry must be matched by a leave at the same
 * scale, or the origin does not return to its old value.
 */
#include "frame/model/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "frame/format/frame_records.h"
#include "graph/graph.h"

ViewTransform view;
ObliqueProjection projection;
WorkArea workArea;

void ResetViewTransform() {
  view = ViewTransform{};
  projection = ObliqueProjection{};
  workArea = WorkArea{};
}

namespace {

// A coordinate whose magnitude exceeds 32000 becomes 1000: just beyond the right or
// bottom edge rather than clamped.
std::int16_t screenValue(double value) {
  // The magnitude is taken in 64 bits because the lowest 32-bit value has no positive counterpart.
  const std::int32_t rounded = roundHalfAway(value);
  return std::abs(std::int64_t{rounded}) > 32000 ? std::int16_t{1000} : low16(rounded);
}

}  // namespace

// The shift rounds down, not toward zero: -3 times 128 is -384, which gives -2, while 3 times 128
// gives 1.
std::int16_t fixMul(std::int16_t a, std::int16_t b) {
  const std::int32_t product = std::int32_t{a} * std::int32_t{b};
  return low16(product >> 8);
}

std::int16_t fixDiv(std::int16_t a, std::int16_t b) {
  const auto divisor = static_cast<std::uint16_t>(b);
  if (divisor == 0) return 0;
  const std::int64_t magnitude = (std::llabs(a) * 256) / divisor;
  return low16(a < 0 ? -magnitude : magnitude);
}

std::int16_t toScreenX(std::int16_t x) {
  return screenValue((x - view.originX) * view.scale);
}
std::int16_t toScreenY(std::int16_t y) {
  // The vertical origin is added where the horizontal one is subtracted, so the two shift in
  // opposite directions in enterWorkArea.
  return screenValue((y + view.originY) * view.scale);
}
std::int16_t toScreenLength(std::int16_t d) {
  return screenValue(d * view.scale);
}
std::int16_t toWorldX(std::int16_t sx) {
  return low16(roundHalfAway(sx / view.scale + view.originX));
}
std::int16_t toWorldY(std::int16_t sy) {
  return low16(roundHalfAway(sy / view.scale - view.originY));
}
std::int16_t toWorldLength(std::int16_t d) {
  return low16(roundHalfAway(d / view.scale));
}

// The factors come from the exact angle but only the rounded one is stored, so 30.4 degrees comes
// back from a written header as 30.
void setProjectionAngle(double deg) {
  projection.projAngle = low16(roundHalfAway(deg));
  projection.projCos = low16(roundHalfAway(std::cos(deg * std::numbers::pi / 180) * 256));
  projection.projSin = low16(roundHalfAway(std::sin(deg * std::numbers::pi / 180) * 256));
}

void setProjectionDepth(double f) {
  projection.projDepthFactor = f;
  projection.projDepth = low16(roundHalfAway(f * 256));
}

// With the default factors a depth of 100 gives d = 30, which moves the point 26 right and 15 up.
void projectPoint(std::int16_t& sx, std::int16_t& sy, std::int16_t sz) {
  const std::int16_t d = fixMul(sz, projection.projDepth);
  sx = low16(sx + fixMul(d, projection.projCos));
  sy = low16(sy - fixMul(d, projection.projSin));
}

void drawLine3D(std::int16_t x1, std::int16_t y1, std::int16_t z1, std::int16_t x2, std::int16_t y2,
                std::int16_t z2) {
  projectPoint(x1, y1, z1);
  projectPoint(x2, y2, z2);
  Line(x1, y1, x2, y2);
}

void writeHeader() {
  writeFrameHeader(
      {view.originX, view.originY, view.scale, projection.projAngle, projection.projDepthFactor});
}

void readHeader() {
  FrameHeader header{view.originX, view.originY, view.scale, projection.projAngle,
                     projection.projDepthFactor};
  readFrameHeader(header);
  view.originX = header.originX;
  view.originY = header.originY;
  view.scale = header.scale;
  view.scaleFixed = low16(roundHalfAway(view.scale * 256));
  setProjectionAngle(header.projAngle);
  setProjectionDepth(header.projDepthFactor);
}

// The shifts are added in 64 bits: for a scale of 0 from a damaged header the rounded
// quotient is a 32-bit end, and the origin wraps as a 16-bit variable does, both ways.
void enterWorkArea() {
  // The flag is no counter: a nested entry does nothing, and the first leave ends the work area
  // for everyone.
  if (workArea.workAreaActive) return;
  SetViewPort(WorkArea::kLeft, WorkArea::kTop, WorkArea::kRight, WorkArea::kBottom, true);
  // At scale 1 and origin 0, world x = 100 now maps to 35, which is the same pixel in a viewport
  // that starts at 65.
  view.originX = low16(std::int64_t{view.originX} + roundHalfAway(WorkArea::kLeft / view.scale));
  view.originY = low16(std::int64_t{view.originY} - roundHalfAway(WorkArea::kTop / view.scale));
  workArea.workAreaActive = true;
}

void leaveWorkArea() {
  if (!workArea.workAreaActive) return;
  SetViewPort(0, 0, 639, 349, true);
  view.originX = low16(std::int64_t{view.originX} - roundHalfAway(WorkArea::kLeft / view.scale));
  view.originY = low16(std::int64_t{view.originY} + roundHalfAway(WorkArea::kTop / view.scale));
  workArea.workAreaActive = false;
}

// Keeps the world coordinates of the right and bottom screen edges at scale s within 32000. At s =
// 1 an originX of 31500 would put the right edge at 32140, so it becomes 31360. The outer bounds
// of 32000 matter for tiny scales, where the screen spans more than the whole range. The scale
// itself is not changed.
void keepViewInRange(double s) {
  if (roundHalfAway(640 / s + view.originX) > 32000) {
    view.originX = low16(std::max(roundHalfAway(32000 - 640 / s), -32000));
  }
  if (roundHalfAway(view.originY - 350 / s) < -32000) {
    view.originY = low16(std::min(roundHalfAway(350 / s - 32000), 32000));
  }
}
