/*
 * Finds a Russian letter in a fixed table and builds it from the family's own Latin glyph. Table
 * letters are kept as UTF-8 and converted to CP866 during the search, so they compare directly
 * with the caller's code. The result is a copy, to which a diaeresis or breve is added where the
 * table asks for one.
 */
#include "latin_lookalikes.h"

#include <string_view>

#include "hershey_cyrillic.h"
#include "platform/types/cp866.h"

namespace {

enum class Mark { None, Diaeresis, Breve };

struct Lookalike {
  const char* letter;  // UTF-8
  char latin;
  Mark mark;
  bool cursiveOnly;
};

constexpr Lookalike kLookalikes[] = {
    {"А", 'A', Mark::None, false},      {"В", 'B', Mark::None, false},
    {"Е", 'E', Mark::None, false},      {"Ё", 'E', Mark::Diaeresis, false},
    {"К", 'K', Mark::None, false},      {"М", 'M', Mark::None, false},
    {"Н", 'H', Mark::None, false},      {"О", 'O', Mark::None, false},
    {"Р", 'P', Mark::None, false},      {"С", 'C', Mark::None, false},
    {"Т", 'T', Mark::None, false},      {"Х", 'X', Mark::None, false},
    {"а", 'a', Mark::None, false},      {"е", 'e', Mark::None, false},
    {"ё", 'e', Mark::Diaeresis, false}, {"о", 'o', Mark::None, false},
    {"р", 'p', Mark::None, false},      {"с", 'c', Mark::None, false},
    {"у", 'y', Mark::None, false},      {"х", 'x', Mark::None, false},
    {"и", 'u', Mark::None, true},       {"й", 'u', Mark::Breve, true},
    {"п", 'n', Mark::None, true},       {"т", 'm', Mark::None, true},
};

int CodeOf(std::string_view utf8) {
  std::size_t i = 0;
  char32_t cp = 0;
  return cp866::decodeUtf8(utf8, i, cp) ? cp866::fromUnicode(cp) : -1;
}

}  // namespace

std::optional<HersheyGlyph> latinLookalike(const HersheyFont& latin, LatinLookalikes kind,
                                           int code) {
  if (kind == LatinLookalikes::None) return std::nullopt;
  for (const Lookalike& l : kLookalikes) {
    if (CodeOf(l.letter) != code) continue;
    // Each letter has one row, so a refusal here is final.
    if (l.cursiveOnly && kind != LatinLookalikes::Cursive) return std::nullopt;
    // Glyph 0 is the space: 'u' is 117 - 32 = slot 85, which with a breve makes the cursive й.
    const std::size_t slot = static_cast<std::size_t>(l.latin - ' ');
    // A glyph without strokes counts as lacking, or the letter would come out blank.
    if (slot >= latin.glyphs.size() || latin.glyphs[slot].strokes.empty()) return std::nullopt;
    // Copied so that the marks do not change the Latin letter in the font.
    HersheyGlyph glyph = latin.glyphs[slot];
    if (l.mark == Mark::Diaeresis) addDiaeresis(glyph);
    if (l.mark == Mark::Breve) addBreve(glyph);
    return glyph;
  }
  return std::nullopt;
}
