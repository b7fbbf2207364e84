// The graphics library's image blocks. A block is the 16-bit little-endian words width - 1
// and height - 1, then for every row its four planes 0..3, each (width - 1) div 8 + 1 bytes,
// most significant bit leftmost; the bits after the last pixel of a plane row are 0.

#include <cstdlib>
#include <cstring>

#include "ega/ega.h"
#include "graph/graph.h"
#include "graph/private/graph_state.h"
#include "machine/machine.h"

namespace {

constexpr int kHeaderBytes = 4;
constexpr long kMaxImageBytes = 0xFFFF;

int planeRowBytes(int width) {
  return (width - 1) / 8 + 1;
}

// Bytes of a block of width x height pixels; more than 65535 when it does not fit.
long blockBytes(int width, int height) {
  return kHeaderBytes + 4L * planeRowBytes(width) * height;
}

void putWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int getWord(const std::uint8_t* at) {
  return at[0] | at[1] << 8;
}

}  // namespace

std::uint16_t ImageSize(int x1, int y1, int x2, int y2) {
  const long bytes = blockBytes(std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
  if (bytes > kMaxImageBytes) {
    graph.result = grError;
    return 0;
  }
  return static_cast<std::uint16_t>(bytes);
}

void GetImage(int x1, int y1, int x2, int y2, void* bitMap) {
  if (!graph.installed) {
    graph.result = grNoInitGraph;
    return;
  }
  if (ImageSize(x1, y1, x2, y2) == 0 || bitMap == nullptr) return;
  const int left = std::min(x1, x2) + graph.viewPort.x1, top = std::min(y1, y2) + graph.viewPort.y1;
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  const int rowBytes = planeRowBytes(width);
  auto* out = static_cast<std::uint8_t*>(bitMap);
  putWord(out, width - 1);
  putWord(out + 2, height - 1);
  out += kHeaderBytes;
  const planar::Page page = planar::pageOf(pc().ega(), graph.activePage);
  for (int r = 0; r < height; ++r) {
    const int y = top + r;
    for (int p = 0; p < 4; ++p, out += rowBytes) {
      if (y < 0 || y >= planar::kHeight) {
        std::memset(out, 0, static_cast<std::size_t>(rowBytes));
      } else {
        planar::readPlaneBits(page, p, y, left, width, out);
      }
    }
  }
}

// Clips at every edge of the clip rectangle, pixel by pixel.
void PutImage(int x, int y, const void* bitMap, int bitBlt) {
  if (bitBlt < CopyPut || bitBlt > NotPut) {
    graph.result = grError;
    return;
  }
  if (bitMap == nullptr) return;
  Canvas canvas;
  if (!canvas) return;
  const auto* block = static_cast<const std::uint8_t*>(bitMap);
  const int width = getWord(block) + 1, height = getWord(block + 2) + 1;
  const int rowBytes = planeRowBytes(width);
  const int x0 = x + canvas.originX, y0 = y + canvas.originY;
  const ClipRect visible = ClipRect{x0, y0, x0 + width - 1, y0 + height - 1}.intersect(canvas.clip);
  if (visible.empty()) return;
  const auto op = static_cast<planar::Op>(bitBlt);
  for (int screenY = visible.top; screenY <= visible.bottom; ++screenY) {
    const std::uint8_t* row = block + kHeaderBytes + static_cast<long>(screenY - y0) * 4 * rowBytes;
    const planar::Bits planes[4] = {{row, rowBytes},
                                    {row + rowBytes, rowBytes},
                                    {row + 2 * rowBytes, rowBytes},
                                    {row + 3 * rowBytes, rowBytes}};
    planar::imageSpan(canvas.page, screenY, visible.left, visible.right - visible.left + 1, planes,
                      visible.left - x0, op);
  }
}
