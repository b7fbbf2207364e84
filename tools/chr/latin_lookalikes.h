#pragma once
// Russian letters whose printed form is a Latin letter's. A family with a manner of its
// own (blackletter, script, geometric, triplex) draws them with its own Latin glyphs, so
// that Russian text takes the family's manner as far as its letters allow; Ё, ё (and in
// script й) get their marks on top. Script families also have the cursive matches: и is
// written u, п n and т m.

#include <optional>

#include "hershey_font.h"

enum class LatinLookalikes {
  None,     // every Russian letter from the Cyrillic sets
  Upright,  // А В Е Ё К М Н О Р С Т Х а е ё о р с у х
  Cursive,  // the upright ones and и й п т
};

// The family's glyph for a Russian letter at a CP866 code, or nothing when the letter
// has no Latin match of that kind or the family lacks the glyph.
std::optional<HersheyGlyph> latinLookalike(const HersheyFont& latin, LatinLookalikes kind,
                                           int code);
