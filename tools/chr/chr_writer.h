#pragma once
// Writes a stroked font file (.CHR) in the layout the program's font loader reads: a
// descriptive text prefix padded to 128 bytes, the 16-byte font header, the offset and
// width tables and the strokes, each character ending in an end stroke.

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/chr_format.h"

struct ChrGlyph {
  std::uint8_t width = 0;
  std::vector<Stroke> strokes;  // moves and draws; the end stroke is added when written
};

struct ChrFont {
  std::string description;  // the text prefix, at most 126 characters
  std::uint8_t firstChar = 32;
  std::int8_t capTop = 0;
  std::int8_t descender = 0;
  std::vector<ChrGlyph> glyphs;  // glyph i is the character firstChar + i
};

// The two bytes of a stroke; offsets must lie in -64..63.
void encodeStroke(const Stroke& stroke, std::uint8_t& b1, std::uint8_t& b2);

// The file's bytes; false with the reason in error when the font does not fit the format
// (no glyphs, more than 256 characters, a long description, over 64 KiB of strokes).
bool writeChr(const ChrFont& font, std::vector<std::uint8_t>& bytes, std::string& error);
