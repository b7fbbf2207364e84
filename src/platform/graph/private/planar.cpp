/*
 * Turns runs of pixels into masked updates of plane bytes. The writers work out a byte column, a
 * mask of the pixels touched in it and one data byte per plane, then let apply combine them under
 * the Op; only the middle of a long Copy span bypasses it. Nothing is remembered between calls, so
 * a Page from pageOf goes into each one. Coordinates are not checked here, and bad ones would
 * reach memory outside the row or page.
 */
#include "graph/private/planar.h"

#include <cstring>

#include "ega/ega.h"

namespace planar {
namespace {

// Bits of a row byte that lie inside the pixel range lo..hi of that byte (0..7, lo <= hi).
constexpr std::uint8_t rangeMask(int lo, int hi) {
  // Bit 7 is the leftmost pixel: lo 2 and hi 5 give 0x3F & 0x3FC = 0x3C.
  return static_cast<std::uint8_t>((0xFF >> lo) & (0xFF << (7 - hi)));
}

[[gnu::always_inline]] inline void apply(std::uint8_t& dst, std::uint8_t m, std::uint8_t data,
                                         Op op) {
  switch (op) {
    case Op::Copy:
      dst = static_cast<std::uint8_t>((dst & ~m) | (data & m));
      break;
    case Op::Xor:
      dst = static_cast<std::uint8_t>(dst ^ (data & m));
      break;
    case Op::Or:
      dst = static_cast<std::uint8_t>(dst | (data & m));
      break;
    case Op::And:
      // The ones in ~m keep the pixels outside the mask unchanged.
      dst = static_cast<std::uint8_t>(dst & (data | ~m));
      break;
    case Op::Not:
      dst = static_cast<std::uint8_t>((dst & ~m) | (~data & m));
      break;
  }
}

// Eight bits of a bit string from bit position pos on; positions outside read 0.
std::uint8_t fetch8(Bits bits, int pos) {
  // Rounds down for negative positions too, which keeps shift in 0..7: pos -3 gives index -1 and
  // shift 5, so five zeros precede the first three bits.
  const int index = pos >= 0 ? pos / 8 : -((7 - pos) / 8);
  const int shift = pos - index * 8;
  auto at = [&](int i) -> unsigned { return i >= 0 && i < bits.bytes ? bits.data[i] : 0u; };
  const unsigned word = at(index) << 8 | at(index + 1);
  return static_cast<std::uint8_t>((word << shift) >> 8);
}

// Calls f(column, mask) for every byte column of x .. x+count-1 with the bits inside it.
template <typename F>
void forEachByte(int x, int count, F&& f) {
  const int last = x + count - 1;
  const int c0 = x >> 3, c1 = last >> 3;
  for (int c = c0; c <= c1; ++c) {
    const int lo = c == c0 ? (x & 7) : 0;
    const int hi = c == c1 ? (last & 7) : 7;
    f(c, rangeMask(lo, hi));
  }
}

// A plane whose colour bit is clear yields 0 rather than being skipped, so that Copy erases old
// bits there: colour 5 with row 0xF0 gives 0xF0, 0, 0xF0, 0.
std::uint8_t planeData(int color, int p, std::uint8_t patternRow) {
  return (color >> p) & 1 ? patternRow : 0;
}

}  // namespace

Page pageOf(Ega& ega, int page) {
  const int base = Ega::kPageOffset[page & 1];
  return Page{{ega.plane(0) + base, ega.plane(1) + base, ega.plane(2) + base, ega.plane(3) + base}};
}

void fillSpan(const Page& page, int y, int x1, int x2, std::uint8_t patternRow, int color, Op op) {
  const int row = y * kBytesPerRow;
  const int c0 = x1 >> 3, c1 = x2 >> 3;
  if (c0 == c1) {
    // Short runs (the steep parts of lines) touch one byte per plane.
    const std::uint8_t m = rangeMask(x1 & 7, x2 & 7);
    for (int p = 0; p < 4; ++p)
      apply(page.plane[p][row + c0], m, planeData(color, p, patternRow), op);
    return;
  }
  for (int p = 0; p < 4; ++p) {
    std::uint8_t* line = page.plane[p] + row;
    const std::uint8_t data = planeData(color, p, patternRow);
    // XOR with zero changes nothing, so the plane can be left alone.
    if (op == Op::Xor && data == 0) continue;
    apply(line[c0], rangeMask(x1 & 7, 7), data, op);
    apply(line[c1], rangeMask(0, x2 & 7), data, op);
    if (op == Op::Copy) {
      // Whole bytes need no read first; the length is 0 when the two end columns are adjacent.
      std::memset(line + c0 + 1, data, static_cast<std::size_t>(c1 - c0 - 1));
    } else {
      for (int c = c0 + 1; c < c1; ++c) apply(line[c], 0xFF, data, op);
    }
  }
}

void maskedSpan(const Page& page, int y, int x, int count, Bits mask, int firstBit,
                std::uint8_t patternRow, int color, Op op) {
  const int row = y * kBytesPerRow;
  forEachByte(x, count, [&](int c, std::uint8_t m) {
    // The position belongs to the column's leftmost pixel, which may precede x: with x 10,
    // firstBit 0 and column 1 it is -2, putting mask bit 0 on pixel 10.
    m &= fetch8(mask, firstBit + c * 8 - x);
    if (m == 0) return;
    for (int p = 0; p < 4; ++p)
      apply(page.plane[p][row + c], m, planeData(color, p, patternRow), op);
  });
}

void imageSpan(const Page& page, int y, int x, int count, const Bits (&source)[4], int firstBit,
               Op op) {
  const int row = y * kBytesPerRow;
  forEachByte(x, count, [&](int c, std::uint8_t m) {
    const int pos = firstBit + c * 8 - x;
    for (int p = 0; p < 4; ++p) apply(page.plane[p][row + c], m, fetch8(source[p], pos), op);
  });
}

void readPlaneBits(const Page& page, int p, int y, int x, int count, std::uint8_t* out) {
  const std::uint8_t* line = page.plane[p] + y * kBytesPerRow;
  // Limiting the string to one row makes columns past its end read 0 instead of the next row's
  // pixels.
  const Bits whole{line, kBytesPerRow};
  const int bytes = (count + 7) / 8;
  for (int i = 0; i < bytes; ++i) out[i] = fetch8(whole, x + 8 * i);
  // For count 10 the second byte keeps its top two bits (0xC0).
  if (count % 8) out[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - count % 8));
}

int pixelAt(const Page& page, int x, int y) {
  const int offset = y * kBytesPerRow + (x >> 3);
  const int bit = 7 - (x & 7);
  int color = 0;
  for (int p = 0; p < 4; ++p) color |= ((page.plane[p][offset] >> bit) & 1) << p;
  return color;
}

void setPixel(const Page& page, int x, int y, int color) {
  const int offset = y * kBytesPerRow + (x >> 3);
  const std::uint8_t m = static_cast<std::uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) apply(page.plane[p][offset], m, planeData(color, p, 0xFF), Op::Copy);
}

}  // namespace planar
