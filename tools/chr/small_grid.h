#pragma once
// The small font's glyphs, drawn by hand on its own grid: the Russian letters, the Latin
// letters, the digits, the punctuation of the captions and the dash. Captions use the
// small font at 1.2 times its size with every stroke two pixels wide, where a letter is
// 7 to 9 pixels tall: scaled Hershey letters lose their detail into knots there, л's foot
// shrinks to a single pixel, n, h and m run together and ! reads as l. These are drawn for
// a cap height of 7 units, an x height of 5 and descenders to -2. The Russian letters keep
// the advances the scaled letters had, so text measures nearly as before; и й м т ъ щ
// И Й М Т are a unit wider, which their diagonals, bars and tails need to stay clear of
// the stems.

#include <optional>

#include "chr_writer.h"

inline constexpr int kSmallGridCapHeight = 7;

// The glyph at a CP866 code, or nothing when the grid has none there (the rarer ASCII
// signs, which the font takes from its Latin source).
std::optional<ChrGlyph> smallGridGlyph(int code);
