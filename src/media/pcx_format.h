#pragma once
// The PCX picture format as the slide tool reads it: a 128-byte little-endian header,
// then every scan line run-length encoded, plane after plane. A byte with both top bits
// set repeats the byte after it (its low six bits) times; any other byte stands for itself.

#include <array>
#include <cstdint>

inline constexpr int kPcxHeaderBytes = 128;
using PcxHeaderBytes = std::array<std::uint8_t, kPcxHeaderBytes>;

// The header fields the reader uses; the rest (maker, version, encoding, resolution, the
// header palette) is read and passed over: pictures are drawn in the display's palette.
struct PcxHeader {
  std::uint8_t bitsPerPixel = 0;  // per plane
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::uint8_t planes = 0;
  std::uint16_t bytesPerLine = 0;  // per plane, the stride of an encoded scan line
};

// Byte offsets of those fields.
namespace pcx_offset {
inline constexpr int kBitsPerPixel = 3;
inline constexpr int kXMin = 4;
inline constexpr int kYMin = 6;
inline constexpr int kXMax = 8;
inline constexpr int kYMax = 10;
inline constexpr int kPlanes = 65;
inline constexpr int kBytesPerLine = 66;
}  // namespace pcx_offset

PcxHeader parsePcxHeader(const PcxHeaderBytes& bytes);
