/*
 * Turns a frame into a palette PNG through libpng's simplified interface, either in memory or in a
 * file. Both ways build a PngSource, which owns the indices and colour map that libpng reads
 * during the write and frees the image state when it goes out of scope. The file way commits its
 * output after libpng has reported success.
 */
#include "host/recorders/png_writer.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/output_file.h"

namespace {

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

// The picture as libpng's simplified interface takes it: a 16-colour map and indices.
struct PngSource {
  std::array<std::uint8_t, 16 * 3> colormap{};
  std::vector<std::uint8_t> indices;
  png_image image{};

  explicit PngSource(const Frame& picture) : indices(picture.index.size()) {
    // Each colour is packed as 0xRRGGBB, so 0x55AAFF becomes the bytes 55, AA, FF.
    for (int i = 0; i < 16; ++i) {
      colormap[i * 3 + 0] = static_cast<std::uint8_t>(picture.rgb[i] >> 16);
      colormap[i * 3 + 1] = static_cast<std::uint8_t>(picture.rgb[i] >> 8);
      colormap[i * 3 + 2] = static_cast<std::uint8_t>(picture.rgb[i]);
    }
    // Indices above 15 would point past the palette; the frame only means their low bits.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = picture.index[i] & 15;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = Frame::kWidth;
    image.height = Frame::kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
  }
  ~PngSource() { png_image_free(&image); }
  PngSource(const PngSource&) = delete;
  PngSource& operator=(const PngSource&) = delete;
};

}  // namespace

std::vector<std::uint8_t> EncodePng(const Frame& picture) {
  PngSource source(picture);
  png_alloc_size_t size = 0;
  // Without a buffer this call computes the size that the second call then gets as its room.
  if (!png_image_write_to_memory(&source.image, nullptr, &size, 0, source.indices.data(),
                                 Frame::kWidth, source.colormap.data()))
    return {};
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&source.image, bytes.data(), &size, 0, source.indices.data(),
                                 Frame::kWidth, source.colormap.data()))
    return {};
  // The second call sets size to the bytes it wrote, so the vector ends there.
  bytes.resize(size);
  return bytes;
}

bool WritePng(const Frame& picture, const std::string& hostPath, std::string* error) {
  OutputFile output;
  std::FILE* file = output.open(hostPath, error);
  if (!file) return false;
  PngSource source(picture);
  // A failure returns before commit, so an unfinished picture does not take the name hostPath.
  if (!png_image_write_to_stdio(&source.image, file, 0, source.indices.data(), Frame::kWidth,
                                source.colormap.data()))
    return Fail(error, hostPath + ": " + source.image.message);
  return output.commit(error);
}
