#include "pcx_writer.h"

#include <algorithm>

#include "media/pcx_format.h"

namespace {

constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kVersionWithPalette = 5;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr int kPaletteOffset = 16;
constexpr int kPaletteInfoOffset = 68;
constexpr std::uint8_t kColourPalette = 1;
constexpr int kDpiOffset = 12;
constexpr int kDpi = 75;
constexpr int kLongestRun = 63;
constexpr std::uint8_t kRunMark = 0xC0;
constexpr int kPlanes = 4;

// The EGA's 16 default colours as red, green and blue.
constexpr std::uint8_t kEgaPalette[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

void putWord(std::vector<std::uint8_t>& out, int at, int value) {
  out[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value & 0xFF);
  out[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::vector<std::uint8_t> header(const IndexedPicture& p, int bytesPerLine) {
  std::vector<std::uint8_t> h(kPcxHeaderBytes, 0);
  h[0] = kManufacturer;
  h[1] = kVersionWithPalette;
  h[2] = kRunLengthEncoding;
  h[pcx_offset::kBitsPerPixel] = 1;
  putWord(h, pcx_offset::kXMax, p.width - 1);
  putWord(h, pcx_offset::kYMax, p.height - 1);
  putWord(h, kDpiOffset, kDpi);
  putWord(h, kDpiOffset + 2, kDpi);
  for (int c = 0; c < 16; ++c)
    for (int k = 0; k < 3; ++k)
      h[static_cast<std::size_t>(kPaletteOffset + 3 * c + k)] = kEgaPalette[c][k];
  h[pcx_offset::kPlanes] = kPlanes;
  putWord(h, pcx_offset::kBytesPerLine, bytesPerLine);
  h[kPaletteInfoOffset] = kColourPalette;
  return h;
}

// One plane of one row: bit `plane` of every pixel, leftmost pixel in the top bit; the
// bits after the last pixel and the padding bytes are 0.
std::vector<std::uint8_t> planeLine(const IndexedPicture& p, int y, int plane, int bytesPerLine) {
  std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
  for (int x = 0; x < p.width; ++x)
    if ((p.colours[static_cast<std::size_t>(y * p.width + x)] >> plane) & 1)
      line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  return line;
}

// A run of equal bytes, or a single byte with both top bits set, is written as a count
// byte and the data byte; any other single byte as itself.
void encodeLine(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t run = 1;
    while (i + run < line.size() && run < kLongestRun && line[i + run] == line[i]) ++run;
    if (run > 1 || (line[i] & kRunMark) == kRunMark)
      out.push_back(static_cast<std::uint8_t>(kRunMark | run));
    out.push_back(line[i]);
    i += run;
  }
}

}  // namespace

std::vector<std::uint8_t> encodePcx16(const IndexedPicture& picture) {
  const int rowBytes = (picture.width + 7) / 8;
  const int bytesPerLine = rowBytes + rowBytes % 2;
  std::vector<std::uint8_t> out = header(picture, bytesPerLine);
  for (int y = 0; y < picture.height; ++y)
    for (int plane = 0; plane < kPlanes; ++plane)
      encodeLine(planeLine(picture, y, plane, bytesPerLine), out);
  return out;
}
