#pragma once
// One published display frame: 640x350 palette indices and the 16 colours they stand
// for, as 0xRRGGBB, and the rows in which it may differ from the frame before it.

#include <array>
#include <bitset>
#include <cstdint>

struct Frame {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;
  std::array<std::uint8_t, kWidth * kHeight> index{};
  std::array<std::uint32_t, 16> rgb{};
  // The rows that hold every pixel that differs from the frame its composer made before
  // this one; a change of colours counts for every row. The whole picture unless the
  // composer knew better. A sink that missed that frame (its first) takes the whole picture.
  std::bitset<kHeight> changedRows = std::bitset<kHeight>().set();

  std::uint32_t pixelRgb(int x, int y) const { return rgb[index[y * kWidth + x] & 15]; }
};

// 0xRRGGBB of a 64-colour EGA value (rgbRGB: bits 0-2 primary blue, green, red worth 0xAA,
// bits 3-5 secondary blue, green, red worth 0x55).
constexpr std::uint32_t egaColorToRgb(std::uint8_t value) {
  auto channel = [value](int primaryBit, int secondaryBit) -> std::uint32_t {
    return ((value >> primaryBit) & 1) * 0xAA + ((value >> secondaryBit) & 1) * 0x55;
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}
