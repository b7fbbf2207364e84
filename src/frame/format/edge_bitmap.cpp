/*
 * Maps a pair of points to one bit of the shared edge set, which setting, testing and clearing all
 * work on.
 */
#include "frame/format/edge_bitmap.h"

#include <utility>

EdgeBitmap edgeBitmap;

namespace {

struct BitPlace {
  int byte;
  std::uint8_t mask;
};

// Where the bit of pair (i, j) lies; false when the pair has none.
bool placeOf(int i, int j, BitPlace& place) {
  if (i < j) std::swap(i, j);
  if (i == j || j < 1 || i > kMaxPoints) return false;
  // The larger index is now first: (2, 5) became (5, 2), so k = 8, byte 1, mask 0x80.
  const std::int32_t k = (i - 1) * (i - 2) / 2 + j;
  place = {static_cast<int>(k / 8), static_cast<std::uint8_t>(0x80 >> (k % 8))};
  return true;
}

}  // namespace

std::int32_t edgeBitmapSize(std::int32_t n) {
  // Ten points use k up to 45, in byte 5, and 90 / 16 + 1 gives 6 bytes.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(n) * (n - 1)) / 16 + 1);
}

void setEdge(int i, int j) {
  BitPlace place;
  if (placeOf(i, j, place)) edgeBitmap.edgeBits[place.byte] |= place.mask;
}

bool hasEdge(int i, int j) {
  BitPlace place;
  return placeOf(i, j, place) && (edgeBitmap.edgeBits[place.byte] & place.mask) != 0;
}

void clearEdges() {
  edgeBitmap.edgeBits.fill(0);
}
