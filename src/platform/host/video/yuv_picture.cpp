/*
 * Turns palette-indexed screen rows into YUV planes. WriteYuvRows converts the picture's 16
 * colours once with RgbToYuv, so its pixel loop only looks them up. Unmarked rows are left
 * untouched, so the planes must still hold the earlier picture there.
 */
#include "host/video/yuv_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr double kKr = 0.2126;
constexpr double kKb = 0.0722;

std::uint8_t Clamped(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

YuvColor RgbToYuv(std::uint32_t rgb) {
  const double r = (rgb >> 16 & 0xFF) / 255.0;
  const double g = (rgb >> 8 & 0xFF) / 255.0;
  const double b = (rgb & 0xFF) / 255.0;
  const double luma = kKr * r + (1 - kKr - kKb) * g + kKb * b;
  // White has luma 1, which gives 16 + 219 = 235, and both chroma differences are 0, which gives
  // 128.
  return {Clamped(16 + 219 * luma), Clamped(128 + 224 * (b - luma) / (2 * (1 - kKb))),
          Clamped(128 + 224 * (r - luma) / (2 * (1 - kKr)))};
}

void WriteYuvRows(const Frame& picture, const std::bitset<Frame::kHeight>& rows,
                  const YuvPlanes& planes) {
  std::array<YuvColor, 16> colors;
  for (int i = 0; i < 16; ++i) colors[i] = RgbToYuv(picture.rgb[i]);
  for (int row = 0; row < Frame::kHeight; ++row) {
    if (!rows[row]) continue;
    const std::uint8_t* index = &picture.index[row * Frame::kWidth];
    std::uint8_t* y = planes.y + 2 * row * planes.yStride;
    std::uint8_t* u = planes.u + row * planes.uStride;
    std::uint8_t* v = planes.v + row * planes.vStride;
    for (int x = 0; x < Frame::kWidth; ++x) {
      const YuvColor c = colors[index[x] & 15];
      y[2 * x] = y[2 * x + 1] = c.y;
      u[x] = c.u;
      v[x] = c.v;
    }
    // The second luma line of the 2x2 blocks equals the first.
    std::memcpy(y + planes.yStride, y, kVideoWidth);
  }
}
