#pragma once
// A headless machine in graphics mode with a clean graphics library, and helpers that read
// and write page memory directly, so that tests check the planes rather than the library's
// own GetPixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "ega/ega.h"
#include "graph/graph.h"
#include "machine/machine.h"

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraph();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
  }
  void TearDown() override { ResetGraph(); }

  // The colour of screen pixel (x, y) of a page, straight from the planes.
  int pixel(int x, int y, int page = 0) {
    const int offset = Ega::kPageOffset[page] + y * Ega::kBytesPerRow + x / 8;
    int color = 0;
    for (int p = 0; p < 4; ++p) color |= ((machine.ega().plane(p)[offset] >> (7 - x % 8)) & 1) << p;
    return color;
  }

  void setPixel(int x, int y, int color, int page = 0) {
    const int offset = Ega::kPageOffset[page] + y * Ega::kBytesPerRow + x / 8;
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    for (int p = 0; p < 4; ++p) {
      std::uint8_t& b = machine.ega().plane(p)[offset];
      b = static_cast<std::uint8_t>((color >> p) & 1 ? b | bit : b & ~bit);
    }
  }

  // Fills the whole page with colour and pixel-level noise of the given seed (0 = none).
  void paintPage(int color, unsigned seed = 0, int page = 0) {
    unsigned state = seed;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        state = state * 1103515245u + 12345u;
        setPixel(x, y, seed ? static_cast<int>((state >> 16) & 15) : color, page);
      }
  }

  // All four planes of a page, for before/after comparisons.
  std::vector<std::uint8_t> snapshot(int page = 0) {
    std::vector<std::uint8_t> bytes;
    for (int p = 0; p < 4; ++p) {
      const std::uint8_t* start = machine.ega().plane(p) + Ega::kPageOffset[page];
      bytes.insert(bytes.end(), start, start + Ega::kPageBytes);
    }
    return bytes;
  }

  // Pixels of colour inside the rectangle (inclusive).
  int count(int x1, int y1, int x2, int y2, int color, int page = 0) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pixel(x, y, page) == color;
    return n;
  }

  // Pixels not of colour outside the rectangle (inclusive), anywhere on the page.
  int strayOutside(int x1, int y1, int x2, int y2, int color, int page = 0) {
    int n = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if ((x < x1 || x > x2 || y < y1 || y > y2) && pixel(x, y, page) != color) ++n;
    return n;
  }

  Machine machine;
};
