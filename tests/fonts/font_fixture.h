#pragma once
// A headless machine in graphics mode with drive C: on a fresh temporary directory and the
// program reset, and small stroked font files composed byte by byte by
// the test (the layout is written out in font_fixture.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"

// One character of a test font: its width and strokes as (op, dx, dy), op 2 move, 3 draw.
struct FixtureStroke {
  int op, dx, dy;
};
struct FixtureGlyph {
  int width;
  std::vector<FixtureStroke> strokes;
};
struct FixtureFont {
  int firstChar = 'A';
  int capTop = 10;
  int descender = -2;
  std::vector<FixtureGlyph> glyphs;
};

// The bytes of a .CHR file holding the font.
std::vector<std::uint8_t> ChrFile(const FixtureFont& font);

// 'A': a stem from the baseline to the cap top, width 4. 'B': a bar along the baseline
// three units long, width 4. 'C': no strokes, width 6 (a blank).
FixtureFont TestFont();

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteHostFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  void RemoveHostFile(const std::string& name) const;
  // Colour of screen pixel (x, y) on page 0.
  int Pixel(int x, int y);
  // The set pixels (colour not 0) inside the rectangle, as "x,y" in reading order.
  std::vector<std::string> LitPixels(int x1, int y1, int x2, int y2);

  Machine machine;
  std::filesystem::path hostDir;
};
