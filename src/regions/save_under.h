#pragma once
// Save-under regions: a screen rectangle saved before something is drawn over it and put
// back afterwards. The picture is kept as an image block on the heap when it fits in half
// of the largest free block, otherwise in a swap file in the current directory.

#include <cstdint>

#include "types/pstr.h"

struct SaveUnderRegion {
  void* image = nullptr;        // the picture in GetImage layout, or null
  std::uint16_t imageSize = 0;  // bytes in image while it is set
  PStr<255> swapName;           // full path of the swap file without extension; empty when none
};

// Sets the region empty.
void RegionInit(SaveUnderRegion& region);
// Saves the rectangle with absolute screen corners; true when the picture was kept in
// memory or its swap file was created.
bool RegionSave(SaveUnderRegion& region, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2);
// Puts the picture back with its top-left corner at (x, y) of the screen and empties the
// region; an empty region changes nothing.
void RegionRestore(SaveUnderRegion& region, std::int16_t x, std::int16_t y);
// Frees the picture and erases a swap file still on disk; empties the region.
void RegionDiscard(SaveUnderRegion& region);
