#pragma once
// A Hershey font in the .jhf text form: one glyph per line (a long glyph may continue on
// the next lines), each a 5-character id, a 3-digit vertex count, the left and right
// bounds and the vertices, all coordinates as characters counted from 'R', y downwards.
// The glyphs are kept in file order; a font's glyph i stands for ASCII 32 + i.

#include <string>
#include <vector>

struct HersheyPoint {
  int x;
  int y;
};

struct HersheyGlyph {
  int left = 0;                                    // left bound, the start of the advance
  int right = 0;                                   // right bound, the end of the advance
  std::vector<std::vector<HersheyPoint>> strokes;  // pen-down polylines
};

struct HersheyFont {
  std::vector<HersheyGlyph> glyphs;
};

// Reads a .jhf file; false with the file, line and reason in error when it is malformed.
bool readHersheyFont(const std::string& path, HersheyFont& font, std::string& error);
// Parses the text of a .jhf file; name is used in error messages.
bool parseHersheyFont(const std::string& text, const std::string& name, HersheyFont& font,
                      std::string& error);
