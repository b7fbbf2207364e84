// The graphics library's flood fill: the region around a seed that is bounded by pixels of
// the border colour (and by the clip rectangle) is found first, on the unchanged page, with
// a scanline search over an explicit stack; then it is painted in the fill style. Finding
// before painting keeps patterned fills, whose pixels need not differ from the region's,
// from running forever.

#include <vector>

#include "graph/graph.h"
#include "graph/private/graph_state.h"

namespace {

// One bit per screen pixel for the rows of the clip rectangle, rows of 80 bytes.
class PixelMask {
 public:
  PixelMask(int top, int rows)
      : top_(top), bits_(static_cast<std::size_t>(rows) * planar::kBytesPerRow) {}

  bool test(int x, int y) const { return (row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
  void set(int x, int y) {
    row(y)[x >> 3] = static_cast<std::uint8_t>(row(y)[x >> 3] | (0x80 >> (x & 7)));
  }
  std::uint8_t* row(int y) {
    return bits_.data() + static_cast<std::size_t>(y - top_) * planar::kBytesPerRow;
  }
  const std::uint8_t* row(int y) const {
    return bits_.data() + static_cast<std::size_t>(y - top_) * planar::kBytesPerRow;
  }

 private:
  int top_;
  std::vector<std::uint8_t> bits_;
};

// Marks the pixels the fill may not enter: border colour, and everything outside area.
PixelMask blockedPixels(const Canvas& canvas, const ClipRect& area, int border) {
  PixelMask blocked(area.top, area.bottom - area.top + 1);
  for (int y = area.top; y <= area.bottom; ++y) {
    std::uint8_t* out = blocked.row(y);
    for (int c = 0; c < planar::kBytesPerRow; ++c) {
      unsigned differs = 0;
      for (int p = 0; p < 4; ++p) {
        const unsigned borderBits = (border >> p) & 1 ? 0xFF : 0x00;
        differs |= canvas.page.plane[p][y * planar::kBytesPerRow + c] ^ borderBits;
      }
      out[c] = static_cast<std::uint8_t>(~differs);
    }
    for (int x = 0; x < area.left; ++x) blocked.set(x, y);
    for (int x = area.right + 1; x < planar::kWidth; ++x) blocked.set(x, y);
  }
  return blocked;
}

struct Seed {
  int x, y;
};

// Pushes one seed for every run of open pixels of row y between x1 and x2.
void seedRow(const PixelMask& blocked, const PixelMask& filled, int y, int x1, int x2,
             std::vector<Seed>& stack) {
  bool inRun = false;
  for (int x = x1; x <= x2; ++x) {
    const bool open = !blocked.test(x, y) && !filled.test(x, y);
    if (open && !inRun) stack.push_back({x, y});
    inRun = open;
  }
}

PixelMask findRegion(const PixelMask& blocked, const ClipRect& area, int seedX, int seedY) {
  PixelMask filled(area.top, area.bottom - area.top + 1);
  std::vector<Seed> stack{{seedX, seedY}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    if (filled.test(s.x, s.y)) continue;
    int x1 = s.x, x2 = s.x;
    while (x1 > area.left && !blocked.test(x1 - 1, s.y)) --x1;
    while (x2 < area.right && !blocked.test(x2 + 1, s.y)) ++x2;
    for (int x = x1; x <= x2; ++x) filled.set(x, s.y);
    if (s.y > area.top) seedRow(blocked, filled, s.y - 1, x1, x2, stack);
    if (s.y < area.bottom) seedRow(blocked, filled, s.y + 1, x1, x2, stack);
  }
  return filled;
}

}  // namespace

void FloodFill(int x, int y, int border) {
  Canvas canvas;
  if (!canvas) return;
  x += canvas.originX;
  y += canvas.originY;
  const ClipRect& area = canvas.clip;
  if (!area.contains(x, y)) return;
  const PixelMask blocked = blockedPixels(canvas, area, border & MaxColors);
  if (blocked.test(x, y)) return;
  const PixelMask filled = findRegion(blocked, area, x, y);
  const FillPatternType& pattern = currentFillPattern();
  for (int row = area.top; row <= area.bottom; ++row) {
    const planar::Bits bits{filled.row(row), planar::kBytesPerRow};
    planar::maskedSpan(canvas.page, row, 0, planar::kWidth, bits, 0, pattern[row & 7],
                       graph.fill.color, planar::Op::Copy);
  }
}
