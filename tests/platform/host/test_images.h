#pragma once
// Reads back the image files the recorders write, with the image libraries themselves.

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// False when libpng cannot read the file.
bool ReadPng(const std::string& path, RgbImage& image);
