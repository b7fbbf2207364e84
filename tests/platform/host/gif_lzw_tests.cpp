// The LZW image data decoded by giflib: every minimum code size, noise that fills the
// dictionary many times over, long runs that the encoder follows without a look-up per
// pixel, and images of a single pixel.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/recorders/gif_lzw.h"

namespace {

struct Memory {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* memory = static_cast<Memory*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(length, memory->bytes->size() - memory->at);
  std::memcpy(out, memory->bytes->data() + memory->at, n);
  memory->at += n;
  return static_cast<int>(n);
}

// The pixels giflib decodes from a one-image GIF of width x 1 around the encoder's data.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& pixels, int minCodeSize) {
  const int width = static_cast<int>(pixels.size());
  const auto lo = static_cast<std::uint8_t>(width), hi = static_cast<std::uint8_t>(width >> 8);
  // Header and screen descriptor with a table of 256 colours, then the image descriptor.
  std::vector<std::uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', lo, hi, 1, 0, 0xF7, 0, 0};
  for (int i = 0; i < 3 * 256; ++i) file.push_back(0);
  for (std::uint8_t byte : {0x2C, 0, 0, 0, 0, int{lo}, int{hi}, 1, 0, 0})
    file.push_back(static_cast<std::uint8_t>(byte));
  GifLzwEncoder encoder;
  encoder.encode(pixels.data(), pixels.size(), minCodeSize, file);
  file.push_back(0x3B);

  Memory memory{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&memory, ReadMemory, &error);
  if (!gif) return {};
  std::vector<std::uint8_t> decoded;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
    const SavedImage& image = gif->SavedImages[0];
    decoded.assign(image.RasterBits, image.RasterBits + image.ImageDesc.Width);
  }
  DGifCloseFile(gif, nullptr);
  return decoded;
}

struct Case {
  std::string name;
  int minCodeSize;
  std::vector<std::uint8_t> pixels;
};

std::vector<Case> Cases() {
  std::mt19937 random(11);
  std::vector<Case> cases;
  for (int bits = 2; bits <= 8; ++bits) {
    std::vector<std::uint8_t> noise(30000);
    for (std::uint8_t& p : noise) p = static_cast<std::uint8_t>(random() % (1u << bits));
    cases.push_back({"noise of " + std::to_string(bits) + " bits", bits, noise});
  }
  // Runs of every length up to far past the longest string, between other values.
  std::vector<std::uint8_t> runs;
  for (int length = 1; runs.size() < 60000; length += 37) {
    runs.insert(runs.end(), static_cast<std::size_t>(length), 3);
    runs.push_back(static_cast<std::uint8_t>(length % 3));
  }
  cases.push_back({"runs", 2, runs});
  cases.push_back({"one long run", 4, std::vector<std::uint8_t>(65000, 9)});
  // Runs broken by noise, so the dictionary fills while runs go on growing.
  std::vector<std::uint8_t> mixed;
  while (mixed.size() < 60000) {
    mixed.insert(mixed.end(), random() % 300, 0);
    for (int i = 0; i < 20; ++i) mixed.push_back(static_cast<std::uint8_t>(random() % 32));
  }
  cases.push_back({"runs and noise", 5, mixed});
  cases.push_back({"one pixel", 2, {1}});
  cases.push_back({"one pixel of eight bits", 8, {255}});
  return cases;
}

TEST(GifLzw, GiflibDecodesWhatWasEncoded) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> decoded = Decode(c.pixels, c.minCodeSize);
    ASSERT_EQ(decoded.size(), c.pixels.size());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) wrong += decoded[i] != c.pixels[i];
    EXPECT_EQ(wrong, 0u);
  }
}

// Images that end at every point of the growing code widths.
TEST(GifLzw, ImagesOfEveryLengthDecode) {
  std::mt19937 random(3);
  for (int bits : {2, 5}) {
    std::vector<std::uint8_t> noise(1500);
    for (std::uint8_t& p : noise) p = static_cast<std::uint8_t>(random() % (1u << bits));
    for (std::size_t length = 1; length <= noise.size(); ++length) {
      const std::vector<std::uint8_t> pixels(noise.begin(),
                                             noise.begin() + static_cast<long>(length));
      ASSERT_EQ(Decode(pixels, bits), pixels) << bits << " bits, " << length << " pixels";
    }
  }
}

TEST(GifLzw, ARunCostsFarFewerCodesThanPixels) {
  GifLzwEncoder encoder;
  std::vector<std::uint8_t> data;
  const std::vector<std::uint8_t> run(60000, 0);
  encoder.encode(run.data(), run.size(), 2, data);
  // A run of n pixels takes about the square root of 2n codes of up to 12 bits.
  EXPECT_LT(data.size(), 600u);
}

}  // namespace
