// The graphics library's flood fill: the region around a seed that is bounded by pixels of
// the border colour (and by the clip rectangle) is found first, on the unchanged page, with
// a scanline search over an explicit stack; then the rows and columns it spans are painted
// in the fill style. Finding
// before painting keeps patterned fills, whose pixels need not differ from the region's,
// from running forever.

#include <algorithm>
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

// The pixels the fill may not enter: border colour, and everything outside area. A row is
// read from the page the first time the search looks at it, so a small region costs only
// the rows it reaches.
class BlockedPixels {
 public:
  BlockedPixels(const Canvas& canvas, const ClipRect& area, int border)
      : canvas_(canvas),
        area_(area),
        border_(border),
        mask_(area.top, area.bottom - area.top + 1),
        read_(static_cast<std::size_t>(area.bottom - area.top + 1), false) {}

  bool test(int x, int y) {
    std::vector<bool>::reference read = read_[static_cast<std::size_t>(y - area_.top)];
    if (!read) {
      readRow(y);
      read = true;
    }
    return mask_.test(x, y);
  }

 private:
  void readRow(int y) {
    std::uint8_t* out = mask_.row(y);
    for (int c = 0; c < planar::kBytesPerRow; ++c) {
      unsigned differs = 0;
      for (int p = 0; p < 4; ++p) {
        const unsigned borderBits = (border_ >> p) & 1 ? 0xFF : 0x00;
        differs |= canvas_.page.plane[p][y * planar::kBytesPerRow + c] ^ borderBits;
      }
      out[c] = static_cast<std::uint8_t>(~differs);
    }
    for (int x = 0; x < area_.left; ++x) mask_.set(x, y);
    for (int x = area_.right + 1; x < planar::kWidth; ++x) mask_.set(x, y);
  }

  const Canvas& canvas_;
  ClipRect area_;
  int border_;
  PixelMask mask_;
  std::vector<bool> read_;
};

struct Seed {
  int x, y;
};

// The region found: its pixels, and the rows and columns they span.
struct Region {
  PixelMask pixels;
  int top, bottom, left, right;
};

// Pushes one seed for every run of open pixels of row y between x1 and x2.
void seedRow(BlockedPixels& blocked, const PixelMask& filled, int y, int x1, int x2,
             std::vector<Seed>& stack) {
  bool inRun = false;
  for (int x = x1; x <= x2; ++x) {
    const bool open = !blocked.test(x, y) && !filled.test(x, y);
    if (open && !inRun) stack.push_back({x, y});
    inRun = open;
  }
}

Region findRegion(BlockedPixels& blocked, const ClipRect& area, int seedX, int seedY) {
  Region region{PixelMask(area.top, area.bottom - area.top + 1), seedY, seedY, seedX, seedX};
  PixelMask& filled = region.pixels;
  std::vector<Seed> stack{{seedX, seedY}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    if (filled.test(s.x, s.y)) continue;
    int x1 = s.x, x2 = s.x;
    while (x1 > area.left && !blocked.test(x1 - 1, s.y)) --x1;
    while (x2 < area.right && !blocked.test(x2 + 1, s.y)) ++x2;
    for (int x = x1; x <= x2; ++x) filled.set(x, s.y);
    region.top = std::min(region.top, s.y);
    region.bottom = std::max(region.bottom, s.y);
    region.left = std::min(region.left, x1);
    region.right = std::max(region.right, x2);
    if (s.y > area.top) seedRow(blocked, filled, s.y - 1, x1, x2, stack);
    if (s.y < area.bottom) seedRow(blocked, filled, s.y + 1, x1, x2, stack);
  }
  return region;
}

}  // namespace

void FloodFill(int x, int y, int border) {
  Canvas canvas;
  if (!canvas) return;
  x += canvas.originX;
  y += canvas.originY;
  const ClipRect& area = canvas.clip;
  if (!area.contains(x, y)) return;
  BlockedPixels blocked(canvas, area, border & MaxColors);
  if (blocked.test(x, y)) return;
  const Region region = findRegion(blocked, area, x, y);
  const FillPatternType& pattern = currentFillPattern();
  const int count = region.right - region.left + 1;
  for (int row = region.top; row <= region.bottom; ++row) {
    const planar::Bits bits{region.pixels.row(row), planar::kBytesPerRow};
    planar::maskedSpan(canvas.page, row, region.left, count, bits, region.left, pattern[row & 7],
                       graph.fill.color, planar::Op::Copy);
  }
}
