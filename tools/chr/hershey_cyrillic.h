#pragma once
// The Russian letters of the two Hershey Cyrillic sets, found by their CP866 codes. The
// alphabetical set holds А..Щ on A..Z and а..щ on a..z; the phonetic set, a keyboard
// layout, supplies Ъ Ы Ь Э Ю Я and ъ ы ь э ю я. Its э repeats the capital, so э is made
// from с mirrored with a bar, and Ё, ё are Е, е with a diaeresis. The sets are a
// serif design with doubled strokes; lighter fonts take them without serifs or with
// single strokes, triplex ones with a third stroke beside each doubled one.

#include <optional>

#include "hershey_font.h"

struct CyrillicSets {
  const HersheyFont* alpha;
  const HersheyFont* phonetic;
};

// Which of the two sets a letter comes from; each set has its own metrics.
enum class CyrillicSet { Alpha, Phonetic };

struct CyrillicLetter {
  HersheyGlyph glyph;
  CyrillicSet set;
};

// The letter at a CP866 code (128..175, 224..241), or nothing for other codes or when a
// set lacks the glyph.
std::optional<CyrillicLetter> cyrillicLetter(const CyrillicSets& sets, int code);

// Whether a CP866 code is a Russian letter.
bool isCyrillicCode(int code);

// Drops the short horizontal serifs at the ends of stems and the beaks at the ends of bars.
void removeSerifs(HersheyGlyph& glyph);
// Drops every stroke that runs within 1.5 units of a longer one (the doubled stems and
// curves), leaving single strokes.
void singleStrokes(HersheyGlyph& glyph);
// Gives every doubled stroke a third one on its inner side: the triplex weight.
void tripleStrokes(HersheyGlyph& glyph);

// Two dots above the letter (Ё, ё from Е, е).
void addDiaeresis(HersheyGlyph& glyph);
// A small arc above the letter (й from и).
void addBreve(HersheyGlyph& glyph);
