/*
 * Builds PCX test files in memory in three steps that PcxFile chains: a 128-byte header, raw scan
 * lines split into colour planes, and their run-length encoding. Each step can also be called
 * alone, so a test can join a header to data that does not match it. Fields are not checked, so
 * inconsistent ones reach the reader as given.
 */
#include "pcx_fixture.h"

#include <algorithm>

namespace {

// Low byte first; a negative value is stored in two's complement, so -5 becomes FB FF.
void putWord(std::vector<std::uint8_t>& bytes, int at, int value) {
  bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> PcxHeaderBytes(const PcxFields& f) {
  std::vector<std::uint8_t> h(128, 0);
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = static_cast<std::uint8_t>(f.bitsPerPixel);
  putWord(h, 4, f.xMin);
  putWord(h, 6, f.yMin);
  putWord(h, 8, f.xMax);
  putWord(h, 10, f.yMax);
  h[65] = static_cast<std::uint8_t>(f.planes);
  putWord(h, 66, f.bytesPerLine);
  return h;
}

std::vector<std::uint8_t> ScanLines(const TestPicture& p, int planes, int bytesPerLine,
                                    std::uint8_t padding) {
  const int rowBytes = (p.width + 7) / 8;
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < p.height; ++y) {
    for (int plane = 0; plane < planes; ++plane) {
      for (int b = 0; b < bytesPerLine; ++b) {
        std::uint8_t byte = padding;
        if (b < rowBytes) {
          byte = 0;
          // The leftmost pixel is the top bit. Bits past the width in the last pixel byte stay 0
          // whatever the padding.
          for (int bit = 0; bit < 8 && b * 8 + bit < p.width; ++bit)
            if ((p.at(b * 8 + bit, y) >> plane) & 1) byte |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        raw.push_back(byte);
      }
    }
  }
  return raw;
}

std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& raw, int lineBytes) {
  std::vector<std::uint8_t> out;
  for (std::size_t line = 0; line < raw.size(); line += static_cast<std::size_t>(lineBytes)) {
    const std::size_t end = std::min(raw.size(), line + static_cast<std::size_t>(lineBytes));
    for (std::size_t i = line; i < end;) {
      std::size_t run = 1;
      while (i + run < end && run < 63 && raw[i + run] == raw[i]) ++run;
      // A count has six bits, hence runs of 63 at most. A single byte with both top bits set would
      // be read as a count, so FF is written as C1 FF.
      if (run > 1 || (raw[i] & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
      out.push_back(raw[i]);
      i += run;
    }
  }
  return out;
}

std::vector<std::uint8_t> PcxFile(const TestPicture& p, int planes, int bytesPerLine,
                                  std::uint8_t padding) {
  std::vector<std::uint8_t> file =
      PcxHeaderBytes({1, planes, bytesPerLine, 0, 0, p.width - 1, p.height - 1});
  const std::vector<std::uint8_t> data =
      Encode(ScanLines(p, planes, bytesPerLine, padding), bytesPerLine);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}
