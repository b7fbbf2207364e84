#pragma once
// The view arithmetic of the editor's view commands, on the current view: scrolling, the
// whole-map view and the jump back from its marker, zooming a rectangle into the work area
// and restoring the last view. Screen points are absolute screen pixels.

#include <cstdint>

#include "frame/format/real48.h"
#include "lists/record_list.h"
#include "scenes/scene_steps.h"
#include "types/screen_rect.h"

// One element of the view stack.
#pragma pack(push, 1)
struct ViewStackEntry {
  std::int16_t originX;
  std::int16_t originY;
  Real48Bytes scale;
};
#pragma pack(pop)
static_assert(sizeof(ViewStackEntry) == 10);

// The view's origin moved by (dx, dy) world units.
void ScrollView(std::int16_t dx, std::int16_t dy);

// The view before the whole-map view: the world point the work area's top-left corner
// showed, the origin and the scale.
struct SavedView {
  std::int16_t topLeftX, topLeftY;
  std::int16_t originX, originY;
  double scale;
};
SavedView SaveView();
// The map scale, with the world point at screen (320, 175) kept in place and the view
// kept inside the usable world.
void ShowWholeMap(double mapScale);
// The rectangle that marks, in the map view now current, the area the saved view showed.
ScreenRect OldViewMarker(const SavedView& saved);
// Back at the saved scale with the world point under the marker's top-left corner shown at
// the work area's top-left corner.
void JumpToMarker(ScreenPoint topLeft, const SavedView& saved);

// The current view pushed on stack, then zoomed so that the rectangle between the two
// screen points fills the work area, the scale at most 100. A rectangle without width or
// height changes nothing and gives false.
bool ZoomToRectangle(ScreenPoint a, ScreenPoint b, RecordList& stack);
// The last view of stack made current and removed; false when the stack is empty.
bool RestoreView(RecordList& stack);
