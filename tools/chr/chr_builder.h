#pragma once
// Builds a CP866 stroked font from Hershey fonts: printable ASCII from a Latin family,
// the Russian letters from the two Hershey Cyrillic sets fitted to the family's weight
// (in the small font the letters, digits and punctuation are drawn on its own grid
// instead, and the dash ─ too), those printed like Latin letters
// optionally from the family itself; scaled so that capitals are capHeight font units
// tall, with the baseline at y = 0 and y upwards.

#include <string>

#include "chr_writer.h"
#include "hershey_font.h"
#include "latin_lookalikes.h"

// How the Russian letters are fitted to a family.
enum class CyrillicStyle {
  Serif,      // the serif Cyrillic sets as drawn: doubled strokes and serifs
  Sans,       // doubled strokes, no serifs
  Single,     // single strokes, no serifs
  Triplex,    // serifs, and a third stroke beside every doubled one
  SmallGrid,  // the small font's own glyphs (small_grid.h), for a cap height of 7
};

struct FontRecipe {
  std::string name;     // short font name for the file's description
  std::string sources;  // the source files, for the description
  HersheyFont latin;
  HersheyFont cyrillicAlpha;     // А..Щ on A..Z and а..щ on a..z
  HersheyFont cyrillicPhonetic;  // the whole alphabet on a phonetic keyboard layout
  double capHeight = 25;
  double condense = 1.0;       // horizontal factor applied to every glyph
  double cyrillicSlant = 0.0;  // rightward shift per unit of height of the Russian letters
  CyrillicStyle cyrillicStyle = CyrillicStyle::Serif;
  LatinLookalikes lookalikes = LatinLookalikes::None;  // letters drawn by the Latin family
};

// The characters a font covers: 32 (blank) up to 241 (ё); the codes between that are no
// letters (DEL, the box-drawing block) have neither strokes nor width.
inline constexpr int kFirstChar = 32;
inline constexpr int kLastChar = 241;

bool buildChrFont(const FontRecipe& recipe, ChrFont& font, std::string& error);
