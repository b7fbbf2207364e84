#include "scenes/scene_views.h"

#include <algorithm>
#include <cstdlib>

#include "frame/model/view_transform.h"
#include "types/rounding.h"

namespace {

constexpr double kWorkAreaWidth = 574;  // pixels between the work area's side edges
constexpr double kWorkAreaHeight = 274;
constexpr double kMaxZoomScale = 100;
constexpr std::int16_t kMapKeepX = 320;
constexpr std::int16_t kMapKeepY = 175;

// Must follow a change of scale, as scaleFixed is a copy in 1/256 units: scale 1.5 gives 384.
void RefreshScaleFixed() {
  view.scaleFixed = low16(roundHalfAway(view.scale * 256));
}

// The scale made current with the world point w shown at the work area's top-left corner.
void ShowAtWorkAreaCorner(Point3D w, double scale) {
  view.scale = scale;
  view.originX = low16(roundHalfAway(w.x - WorkArea::kLeft / scale));
  view.originY = low16(roundHalfAway(WorkArea::kTop / scale - w.y));
  RefreshScaleFixed();
}

}  // namespace

void ScrollView(std::int16_t dx, std::int16_t dy) {
  view.originX = low16(view.originX + dx);
  view.originY = low16(view.originY + dy);
}

SavedView SaveView() {
  return {toWorldX(WorkArea::kLeft), toWorldY(WorkArea::kTop), view.originX, view.originY,
          view.scale};
}

void ShowWholeMap(double mapScale) {
  const std::int16_t keptX = toWorldX(kMapKeepX), keptY = toWorldY(kMapKeepY);
  view.scale = mapScale;
  // For scale 0.5 and a kept point (1000, 400) the origins become 1000 - 640 = 360 and 350 - 400 =
  // -50.
  view.originX = low16(roundHalfAway(keptX - kMapKeepX / mapScale));
  view.originY = low16(roundHalfAway(kMapKeepY / mapScale - keptY));
  keepViewInRange(mapScale);
  RefreshScaleFixed();
}

// The sides are added in 64 bits, as the work area's shifts are: a saved scale of 0 or
// near it from a damaged frame header makes them the ends of the 32-bit range (NaN: 0).
ScreenRect OldViewMarker(const SavedView& saved) {
  const std::int16_t x = toScreenX(saved.topLeftX), y = toScreenY(saved.topLeftY);
  const double width = kWorkAreaWidth / saved.scale * view.scale;
  const double height = kWorkAreaHeight / saved.scale * view.scale;
  return {x, y, low16(std::int64_t{x} + roundHalfAway(width)),
          low16(std::int64_t{y} + roundHalfAway(height))};
}

void JumpToMarker(ScreenPoint topLeft, const SavedView& saved) {
  ShowAtWorkAreaCorner({toWorldX(topLeft.x), toWorldY(topLeft.y), 0}, saved.scale);
}

bool ZoomToRectangle(ScreenPoint a, ScreenPoint b, RecordList& stack) {
  const std::int16_t x1 = toWorldX(a.x), y1 = toWorldY(a.y);
  const std::int16_t x2 = toWorldX(b.x), y2 = toWorldY(b.y);
  // Guards the divisions below, and comes before the push so that a refused zoom leaves the stack
  // alone.
  if (x1 == x2 || y1 == y2) return false;
  const ViewStackEntry saved{view.originX, view.originY, doubleToReal48(view.scale)};
  AppendRecord(stack, &saved);
  // The smaller factor lets both sides fit: a world rectangle of 150 by 100 gives 3.83 and 2.74,
  // so 2.74 is used.
  const double scale = std::min(
      {kWorkAreaWidth / std::abs(x2 - x1), kWorkAreaHeight / std::abs(y2 - y1), kMaxZoomScale});
  ShowAtWorkAreaCorner({std::min(x1, x2), std::min(y1, y2), 0}, scale);
  return true;
}

bool RestoreView(RecordList& stack) {
  if (stack.count == 0) return false;
  ViewStackEntry last{};
  GetLast(stack, &last);
  DeleteLast(stack);
  view.originX = last.originX;
  view.originY = last.originY;
  view.scale = real48ToDouble(last.scale);
  // The stack entry holds no scaleFixed, so it is rebuilt.
  RefreshScaleFixed();
  return true;
}
