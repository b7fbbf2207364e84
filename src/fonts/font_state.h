#pragma once
// The stroked-font module's program-wide state: the one font in memory, the settings the
// stroked-text renderer draws with and the cosine table its rotation uses.

#include <array>
#include <cstdint>

#include "fonts/chr_format.h"
#include "types/pstr.h"

// The loaded font; its three blocks come from the program's heap.
struct LoadedFont {
  PStr<255> loadedName;  // upper-cased file name; empty when none; "DEFAULT.CHR" built in
  std::uint16_t charCount = 0;
  std::uint8_t firstChar = 0;
  std::int8_t capTop = 0;            // origin to the top of capitals, upwards positive
  std::int8_t descender = 0;         // origin to the bottom of descenders, negative below
  std::uint16_t* offsets = nullptr;  // charCount byte offsets into strokes
  std::uint8_t* widths = nullptr;    // charCount advance widths, font units
  std::uint8_t* strokes = nullptr;
  std::uint32_t strokesSize = 0;  // bytes in strokes
};

struct TextSettings {
  double xScale = 1.0;
  double yScale = 1.0;
  std::int16_t horizJustify = 0;  // 0 left, 1 centre, 2 right
  std::int16_t vertJustify = 2;   // 0 bottom, 1 centre, 2 top
  std::int16_t angle = 0;         // degrees, counter-clockwise
};

struct FontState {
  LoadedFont loadedFont;
  TextSettings textSettings;
  std::array<double, 91> cosTable{};  // cos(i degrees), i = 0..90
  // The graphics library's stroked font last asked for (library_stroked_text.h).
  int libraryFontNumber = 0;  // 0 when none has been read
  ChrImage libraryFont;
};

extern FontState fonts;

// Back to the state at program load, for tests. The loaded font is forgotten, not given
// back to the heap: a test resets the heap along with it.
void ResetFonts();

// True when a font read from a file is in memory (not none, not the built-in font).
bool fileFontLoaded();
