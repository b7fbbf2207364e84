#pragma once
// The LZW compression of a GIF image's pixels: the minimum code size byte, the codes
// packed least significant bit first into sub-blocks of at most 255 bytes, and the empty
// block that ends them. The dictionary starts afresh with every image and whenever its
// 4096 codes are used up. Runs of one value, which fill most images, are matched along
// the dictionary's strings of that value without a look-up per pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class GifLzwEncoder {
 public:
  // Appends the image data of count pixels, each below 1 << minCodeSize (2 to 8), to out.
  void encode(const std::uint8_t* pixels, std::size_t count, int minCodeSize,
              std::vector<std::uint8_t>& out);

 private:
  void reset();
  void add(unsigned prefix, unsigned pixel, bool extendsRun, unsigned runLength);
  void putByte(std::uint8_t byte);
  void put(unsigned code);

  // The code of a string extended by one pixel, at prefix << minCodeSize | pixel; 0 when
  // the dictionary does not hold it. The places set since the last reset, to clear them.
  std::vector<std::uint16_t> next_;
  std::vector<std::uint32_t> used_;
  // The code of the string of n times value v at v * kMaxCodes + n, for n up to runMax_[v].
  std::vector<std::uint16_t> runCode_;
  std::array<std::uint16_t, 256> runMax_{};
  int minCodeSize_ = 0;
  unsigned codeBits_ = 0;
  unsigned lastCode_ = 0;
  // Bits waiting to be stored, and the current sub-block.
  std::uint32_t bitBuffer_ = 0;
  unsigned bitCount_ = 0;
  std::vector<std::uint8_t>* out_ = nullptr;
  std::size_t blockStart_ = 0;
};
