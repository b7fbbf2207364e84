#pragma once
// The PCX writer of the picture tool: 16-colour pictures as ZSoft PCX version 5, 1 bit per
// pixel in 4 planes, every plane line run-length encoded on its own, with the EGA's default
// colours in the header palette. The program itself only reads PCX files.

#include <cstdint>
#include <vector>

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;  // palette indices 0..15, row by row
};

// The whole file. Lines are padded to an even number of bytes, as the format asks.
std::vector<std::uint8_t> encodePcx16(const IndexedPicture& picture);
