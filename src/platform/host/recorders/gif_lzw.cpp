#include "host/recorders/gif_lzw.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kMaxCodes = 4096;
constexpr unsigned kMaxCodeBits = 12;
constexpr std::size_t kMaxBlockBytes = 255;

// How many of the first count pixels equal value, counting no further than limit.
std::size_t CountSame(const std::uint8_t* pixels, std::size_t count, std::uint8_t value,
                      std::size_t limit) {
  const std::size_t end = std::min(count, limit);
  const std::uint64_t pattern = 0x0101010101010101ull * value;
  std::size_t n = 0;
  for (; n + 8 <= end; n += 8) {
    std::uint64_t word;
    std::memcpy(&word, pixels + n, sizeof word);
    if (word != pattern) break;
  }
  while (n < end && pixels[n] == value) ++n;
  return n;
}

}  // namespace

void GifLzwEncoder::reset() {
  for (std::uint32_t at : used_) next_[at] = 0;
  used_.clear();
  const unsigned roots = 1u << minCodeSize_;
  for (unsigned v = 0; v < roots; ++v) {
    runMax_[v] = 1;
    runCode_[v * kMaxCodes + 1] = static_cast<std::uint16_t>(v);
  }
  codeBits_ = static_cast<unsigned>(minCodeSize_) + 1;
  lastCode_ = roots + 1;  // the end code; new strings follow it
}

void GifLzwEncoder::putByte(std::uint8_t byte) {
  std::vector<std::uint8_t>& out = *out_;
  if (out.size() - blockStart_ == kMaxBlockBytes + 1) {
    out[blockStart_] = kMaxBlockBytes;
    blockStart_ = out.size();
    out.push_back(0);
  }
  out.push_back(byte);
}

void GifLzwEncoder::put(unsigned code) {
  bitBuffer_ |= code << bitCount_;
  bitCount_ += codeBits_;
  for (; bitCount_ >= 8; bitCount_ -= 8) {
    putByte(static_cast<std::uint8_t>(bitBuffer_));
    bitBuffer_ >>= 8;
  }
}

// Gives prefix + pixel the next code, after the prefix has been put. The width grows once
// the code to be assigned next no longer fits (as the reference encoder and every decoder
// count); at 4095 codes the dictionary is cleared.
void GifLzwEncoder::add(unsigned prefix, unsigned pixel, bool extendsRun, unsigned runLength) {
  const unsigned code = ++lastCode_;
  const std::uint32_t at = prefix << minCodeSize_ | pixel;
  next_[at] = static_cast<std::uint16_t>(code);
  used_.push_back(at);
  if (extendsRun) {
    runMax_[pixel] = static_cast<std::uint16_t>(runLength + 1);
    runCode_[pixel * kMaxCodes + runLength + 1] = static_cast<std::uint16_t>(code);
  }
  if (code >= 1u << codeBits_ && codeBits_ < kMaxCodeBits) ++codeBits_;
  if (code == kMaxCodes - 1) {
    put(1u << minCodeSize_);
    reset();
  }
}

void GifLzwEncoder::encode(const std::uint8_t* pixels, std::size_t count, int minCodeSize,
                           std::vector<std::uint8_t>& out) {
  minCodeSize_ = minCodeSize;
  const std::size_t roots = std::size_t{1} << minCodeSize;
  if (next_.size() < kMaxCodes * roots) next_.resize(kMaxCodes * roots, 0);
  if (runCode_.size() < kMaxCodes * roots) runCode_.resize(kMaxCodes * roots, 0);
  out_ = &out;
  bitBuffer_ = 0;
  bitCount_ = 0;
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  blockStart_ = out.size();
  out.push_back(0);

  const unsigned clearCode = 1u << minCodeSize;
  reset();
  put(clearCode);
  if (count == 0) {
    put(clearCode + 1);
  } else {
    // current is the code of the string being matched; while that string is one value
    // repeated, runValue and runLength say which and how often.
    unsigned current = pixels[0], runValue = pixels[0], runLength = 1;
    for (std::size_t i = 1; i < count; ++i) {
      const unsigned pixel = pixels[i];
      if (runLength > 0 && pixel == runValue && runLength < runMax_[pixel]) {
        const std::size_t n = CountSame(pixels + i, count - i, static_cast<std::uint8_t>(pixel),
                                        runMax_[pixel] - runLength);
        runLength += static_cast<unsigned>(n);
        current = runCode_[pixel * kMaxCodes + runLength];
        i += n - 1;
        continue;
      }
      const unsigned next = next_[current << minCodeSize | pixel];
      if (next != 0) {
        current = next;
        runLength = 0;
        continue;
      }
      put(current);
      add(current, pixel, runLength > 0 && pixel == runValue, runLength);
      current = runValue = pixel;
      runLength = 1;
    }
    put(current);
    if (lastCode_ + 1 >= 1u << codeBits_ && codeBits_ < kMaxCodeBits) ++codeBits_;
    put(clearCode + 1);
  }
  if (bitCount_ > 0) putByte(static_cast<std::uint8_t>(bitBuffer_));
  const std::size_t last = out.size() - blockStart_ - 1;
  if (last > 0) {
    out[blockStart_] = static_cast<std::uint8_t>(last);
    out.push_back(0);
  }
}
