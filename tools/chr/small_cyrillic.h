#pragma once
// The Russian letters of the small font, drawn by hand on its own grid. Captions use the
// small font at 1.2 times its size with every stroke two pixels wide, where a letter is
// 7 to 9 pixels tall: scaled Hershey letters lose their serifs' detail into knots there
// and л's foot to a single pixel. These are drawn for a cap height of 7 units, an x
// height of 5 and descenders to -2. They keep the advances the scaled letters had, so
// text measures nearly as before; и й м т ъ щ И Й М Т are a unit wider, which their
// diagonals, bars and tails need to stay clear of the stems.

#include <optional>
#include <string>

#include "chr_writer.h"

inline constexpr int kSmallGridCapHeight = 7;

// The letter at a CP866 code, or nothing when the code is no Russian letter.
std::optional<ChrGlyph> smallGridLetter(int code);
