#pragma once
// PCX files made by the tests: a header with the fields the reader uses, the scan lines of
// a picture given as colour indices laid out plane after plane, and their run-length
// encoding, so that a test can also write runs, counts and lengths no sound writer would.

#include <cstdint>
#include <vector>

struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;  // row by row
  int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

// A picture whose pixel (x, y) has the colour colourOf(x, y).
template <class ColourOf>
TestPicture MakePicture(int width, int height, ColourOf colourOf) {
  TestPicture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.colours.push_back(static_cast<std::uint8_t>(colourOf(x, y)));
  return p;
}

struct PcxFields {
  int bitsPerPixel = 1;
  int planes = 4;
  int bytesPerLine = 0;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The 128 header bytes: maker 10, version 5, encoding 1 and the given fields.
std::vector<std::uint8_t> PcxHeaderBytes(const PcxFields& f);

// Every scan line: for each plane the picture's bits of that plane, then padding bytes up
// to bytesPerLine. A one-plane line holds bit 0 of each colour.
std::vector<std::uint8_t> ScanLines(const TestPicture& p, int planes, int bytesPerLine,
                                    std::uint8_t padding = 0);

// Run-length encoding of lines of lineBytes each; runs do not cross a line's end.
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& raw, int lineBytes);

// A whole file of the picture: header, then the encoded scan lines.
std::vector<std::uint8_t> PcxFile(const TestPicture& p, int planes, int bytesPerLine,
                                  std::uint8_t padding = 0);
