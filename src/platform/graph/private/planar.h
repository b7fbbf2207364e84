#pragma once
// The planar pixel writer under the graphics library: spans of one row written into the
// four EGA bit planes of a page with byte masks, eight pixels per memory access. Every
// function here assumes clipped input: coordinates inside the 640x350 page, x1 <= x2,
// count >= 1. Bit strings run most significant bit first, like the planes themselves.

#include <cstdint>

class Ega;

namespace planar {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;
inline constexpr int kBytesPerRow = 80;

// How new pixels combine with the page: the library's put modes in their order.
enum class Op : std::uint8_t { Copy, Xor, Or, And, Not };

// The four planes of one display page.
struct Page {
  std::uint8_t* plane[4];
};
Page pageOf(Ega& ega, int page);

// A bit string and its length in bytes; bits outside it read as 0.
struct Bits {
  const std::uint8_t* data;
  int bytes;
};

// Pixels x1..x2 of row y take the pattern row (set bits the colour, clear bits colour 0)
// with Copy, or are XORed with the colour where the pattern has a bit with Xor.
void fillSpan(const Page& page, int y, int x1, int x2, std::uint8_t patternRow, int color, Op op);

// Like fillSpan, but only where the bit string has a set bit: pixel x + i is selected by
// bit firstBit + i of mask. Pixels not selected stay as they are.
void maskedSpan(const Page& page, int y, int x, int count, Bits mask, int firstBit,
                std::uint8_t patternRow, int color, Op op);

// Pixels x .. x+count-1 of row y combine with four plane bit strings (bit firstBit + i
// of source[p] is plane p of pixel x + i).
void imageSpan(const Page& page, int y, int x, int count, const Bits (&source)[4], int firstBit,
               Op op);

// count pixels of plane p of row y from x on, into out as a bit string starting at bit 0;
// columns outside the row and the bits after count in the last byte read 0.
void readPlaneBits(const Page& page, int p, int y, int x, int count, std::uint8_t* out);

int pixelAt(const Page& page, int x, int y);
void setPixel(const Page& page, int x, int y, int color);

}  // namespace planar
