/*
 * Picks the fields the slide tool needs out of a raw 128-byte header, joining each 16-bit value
 * low byte first, so the host's own byte order plays no part.
 */
#include "media/pcx_format.h"

namespace {

std::uint16_t word(const PcxHeaderBytes& bytes, int at) {
  return static_cast<std::uint16_t>(bytes[static_cast<std::size_t>(at)] |
                                    bytes[static_cast<std::size_t>(at + 1)] << 8);
}

std::int16_t signedWord(const PcxHeaderBytes& bytes, int at) {
  // FF FF becomes -1 here, so a picture edge may be negative.
  return static_cast<std::int16_t>(word(bytes, at));
}

}  // namespace

PcxHeader parsePcxHeader(const PcxHeaderBytes& bytes) {
  PcxHeader h;
  h.bitsPerPixel = bytes[pcx_offset::kBitsPerPixel];
  h.xMin = signedWord(bytes, pcx_offset::kXMin);
  h.yMin = signedWord(bytes, pcx_offset::kYMin);
  h.xMax = signedWord(bytes, pcx_offset::kXMax);
  h.yMax = signedWord(bytes, pcx_offset::kYMax);
  h.planes = bytes[pcx_offset::kPlanes];
  h.bytesPerLine = word(bytes, pcx_offset::kBytesPerLine);
  return h;
}
