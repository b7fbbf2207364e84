#pragma once
// The edge set of the wireframe object in the point buffer: one bit per unordered pair of
// distinct points i > j (1-based), bit k = (i - 1)(i - 2)/2 + j in byte k div 8 at mask
// 0x80 shr (k mod 8). A frame stores the first B(n) bytes of it after the point count.

#include <array>
#include <cstdint>

inline constexpr int kMaxPoints = 400;
inline constexpr int kEdgeBitmapBytes = 9976;  // B(400)

struct EdgeBitmap {
  std::array<std::uint8_t, kEdgeBitmapBytes> edgeBits{};
};

extern EdgeBitmap edgeBitmap;

// B(n) = (n * (n - 1)) div 16 + 1, the product in 32 bits: the bitmap bytes of n points.
std::int32_t edgeBitmapSize(std::int32_t n);

// Sets the bit of the pair; the order does not matter, i = j and pairs beyond 400 points do
// nothing.
void setEdge(int i, int j);
// False for i = j and for pairs beyond 400 points.
bool hasEdge(int i, int j);
void clearEdges();
