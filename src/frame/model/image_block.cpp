/*
 * Keeps one rectangle of screen pixels in a single heap block and draws it back elsewhere, clipped
 * or turned. allocBlock sizes the block, grabBlock fills it, putBlockClipped draws from it and
 * freeBlock returns it, in that order and all on the shared blockBuffer; grabbing and putting do
 * nothing while it is empty. rotateBlock runs its own round of allocating, grabbing and freeing,
 * so a block held before the call is lost. Coordinates are relative to the current viewport,
 * except that rotateBlock takes absolute ones.
 */
#include "frame/model/image_block.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "dos/heap.h"
#include "frame/model/frame_seams.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "types/cp866.h"

BlockBuffer blockBuffer;

namespace {

constexpr int kHeaderBytes = 4;
constexpr std::int32_t kHeapReserve = 300;

int word(const std::uint8_t* at) {
  return at[0] | at[1] << 8;
}

void putWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Eight pixels share a byte, rounded up: a width of 8 takes 1 byte, a width of 9 takes 2.
int planeRowBytes(int width) {
  return (width - 1) / 8 + 1;
}

// The image in the buffer, with its size checked against the buffer, so that a put never
// reads past the block.
struct HeldImage {
  const std::uint8_t* bytes = nullptr;
  int width = 0, height = 0, rowBytes = 0;

  explicit operator bool() const { return bytes != nullptr; }
  const std::uint8_t* plane(int row, int p) const {
    return bytes + kHeaderBytes + (static_cast<long>(row) * 4 + p) * rowBytes;
  }
};

// The size comes from the image's own header, because grabBlock may leave a smaller image than the
// buffer was sized for. A 10x5 image needs 4 + 4 * 2 * 5 = 44 bytes; a header that asks for more
// than the block holds gives the same empty result as a null buffer.
HeldImage heldImage() {
  if (blockBuffer.image == nullptr) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(blockBuffer.image);
  HeldImage image{bytes, word(bytes) + 1, word(bytes + 2) + 1, 0};
  image.rowBytes = planeRowBytes(image.width);
  const long needed = kHeaderBytes + 4L * image.rowBytes * image.height;
  if (needed > blockBuffer.size) return {};
  return image;
}

struct ViewportSize {
  int width, height;
};

// These are the last column and row, not counts: the work area, 65 to 639 across, gives 574, so a
// coordinate equal to the value still lies inside.
ViewportSize viewportSize() {
  ViewPortType vp;
  GetViewSettings(vp);
  return {vp.x2 - vp.x1, vp.y2 - vp.y1};
}

}  // namespace

void ResetBlockBuffer() {
  blockBuffer = BlockBuffer{};
}

void normalizeRect(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

bool insideRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                std::int16_t x, std::int16_t y) {
  normalizeRect(left, top, right, bottom);
  return left < x && x < right && top < y && y < bottom;
}

bool allocBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // The old block goes first, so that its memory counts as free for the new one. When the
  // allocation is then refused, the buffer stays empty.
  freeBlock();
  const std::uint16_t size = ImageSize(x1, y1, x2, y2);
  if (size == 0 || std::int32_t{size} > MaxAvail() - kHeapReserve) {
    frameSeams.errorBox("Слишком большой кусок !"_cp);
    return false;
  }
  blockBuffer = BlockBuffer{GetMem(size), size, x1, y1, x2, y2};
  // A header of zeros is a 1x1 image, so the buffer holds a valid image from the start.
  std::memset(blockBuffer.image, 0, size);
  return true;
}

void freeBlock() {
  if (blockBuffer.image == nullptr) return;
  // The size is worked out again from the stored corners, so they must stay as allocBlock set them
  // until the block is given back.
  FreeMem(blockBuffer.image,
          ImageSize(blockBuffer.x1, blockBuffer.y1, blockBuffer.x2, blockBuffer.y2));
  blockBuffer.image = nullptr;
  blockBuffer.size = 0;
}

void grabBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (blockBuffer.image == nullptr) return;
  GetImage(0, 0, 0, 0, blockBuffer.image);
  normalizeRect(x1, y1, x2, y2);
  const ViewportSize vp = viewportSize();
  if (x1 > vp.width || y1 > vp.height || x1 + x2 < 0 || y1 + y2 < 0) return;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 <= vp.width && y2 <= vp.height && ImageSize(x1, y1, x2, y2) <= blockBuffer.size) {
    GetImage(x1, y1, x2, y2, blockBuffer.image);
  }
}

void putBlockClipped(std::int16_t x, std::int16_t y, int mode) {
  const HeldImage image = heldImage();
  if (!image) return;
  const ViewportSize vp = viewportSize();
  if (std::int32_t{x} + image.width - 1 < 0 || std::int32_t{y} + image.height - 1 < 0 ||
      x > vp.width || y > vp.height) {
    return;
  }
  // Rows are cut at whole plane bytes, so an image at x = -3 loses 8 columns, not 3, and drawing
  // starts at viewport column 5.
  const int skipLeft = x < 0 ? 8 * (-x / 8 + 1) : 0;
  const int skipTop = y < 0 ? -y : 0;
  const int lastColumn = std::min(vp.width - x, image.width - 1);
  const int lastRow = std::min(vp.height - y, image.height - 1);
  const int width = lastColumn - skipLeft + 1;
  if (width < 1) return;
  const int rowBytes = planeRowBytes(width);
  // A one-row image reused for every row: its height word stays 0, and its width word covers just
  // the columns kept.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(kHeaderBytes + 4 * rowBytes));
  putWord(row.data(), width - 1);
  putWord(row.data() + 2, 0);
  for (int r = skipTop; r <= lastRow; ++r) {
    for (int p = 0; p < 4; ++p) {
      std::memcpy(row.data() + kHeaderBytes + p * rowBytes, image.plane(r, p) + skipLeft / 8,
                  static_cast<std::size_t>(rowBytes));
    }
    PutImage(x + skipLeft - skipLeft % 8, y + r, row.data(), mode);
  }
}

void rotateBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                 std::int16_t cx, std::int16_t cy, double angle) {
  enterWorkArea();
  const double radians = angle * std::numbers::pi / 180;
  const std::int16_t sn = low16(truncTowardZero(std::sin(radians) * 256));
  const std::int16_t cs = low16(truncTowardZero(std::cos(radians) * 256));
  // The work area starts at (65, 11), so this turns absolute coordinates into the viewport's own.
  x1 = low16(x1 - 65), x2 = low16(x2 - 65), cx = low16(cx - 65);
  y1 = low16(y1 - 11), y2 = low16(y2 - 11), cy = low16(cy - 11);
  if (!allocBlock(x1, y1, x2, y2)) {
    leaveWorkArea();
    return;
  }
  grabBlock(x1, y1, x2, y2);
  // The copy goes to the hidden page 1, the scratch page, from where its pixels are read
  // while they are set on page 0.
  SetActivePage(1);
  PutImage(x1, y1, blockBuffer.image, CopyPut);
  std::vector<std::uint8_t> source;
  for (int i = x1; i <= x2; ++i)
    for (int j = y1; j <= y2; ++j) source.push_back(static_cast<std::uint8_t>(GetPixel(i, j)));
  SetActivePage(0);
  // XOR of the copy over the same pixels leaves colour 0 there.
  PutImage(x1, y1, blockBuffer.image, XORPut);
  std::size_t next = 0;
  for (int i = x1; i <= x2; ++i) {
    for (int j = y1; j <= y2; ++j) {
      const auto di = low16(i - cx), dj = low16(j - cy);
      // 330/256 stretches rows to column units and 198/256 shrinks them back. At 90 degrees sn is
      // 256 and cs is 0: a pixel 10 rows below the centre lands 12 columns to its right, and one
      // 10 columns to the right lands 8 rows above.
      const auto nx = low16(cx + fixMul(di, cs) + fixMul(fixMul(dj, sn), 330));
      const auto ny = low16(cy + fixMul(low16(fixMul(fixMul(dj, 330), cs) - fixMul(di, sn)), 198));
      PutPixel(nx, ny, source[next++]);
    }
  }
  freeBlock();
  leaveWorkArea();
}
