#include "chr_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "hershey_cyrillic.h"
#include "small_grid.h"

namespace {

const HersheyGlyph* GlyphAt(const HersheyFont& font, char slot) {
  const std::size_t i = static_cast<std::size_t>(slot - kFirstChar);
  return i < font.glyphs.size() ? &font.glyphs[i] : nullptr;
}

int LowestY(const HersheyGlyph& glyph) {
  int lowest = -1000;
  for (const auto& line : glyph.strokes) {
    for (const HersheyPoint& p : line) lowest = std::max(lowest, p.y);
  }
  return lowest;
}

// How a source set is placed, measured on its capital H (Н in the Cyrillic sets): the
// baseline is the letter's lowest point, the cap height its extent.
struct Placement {
  double scale;
  int baseline;
  double condense;
  double slant;
};

bool PlacementOf(const HersheyFont& font, char capital, const std::string& what,
                 const FontRecipe& recipe, double slant, Placement& placement, std::string& error) {
  const HersheyGlyph* h = GlyphAt(font, capital);
  if (h == nullptr || h->strokes.empty()) {
    error = what + ": no capital letter " + capital + " to measure";
    return false;
  }
  int top = 1000;
  for (const auto& line : h->strokes) {
    for (const HersheyPoint& p : line) top = std::min(top, p.y);
  }
  const int bottom = LowestY(*h);
  if (bottom <= top) {
    error = what + ": its capital letter has no height";
    return false;
  }
  placement = {recipe.capHeight / (bottom - top), bottom, recipe.condense, slant};
  return true;
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

struct Point {
  int x;
  int y;
  bool operator==(const Point&) const = default;
};

Point Place(const Placement& p, int left, double x, double y) {
  const double up = (p.baseline - y) * p.scale;
  return {Round((x - left) * p.scale * p.condense + p.slant * up), Round(up)};
}

// Appends a polyline as a move and draws, leaving out points that rounding made equal.
void AddLine(ChrGlyph& glyph, const std::vector<Point>& points) {
  std::vector<Point> line;
  for (const Point& q : points) {
    if (line.empty() || !(line.back() == q)) line.push_back(q);
  }
  if (line.empty()) return;
  if (line.size() == 1) line.push_back(line.front());  // a dot
  const auto s8 = [](int v) { return static_cast<std::int8_t>(v); };
  glyph.strokes.push_back({StrokeOp::Move, s8(line[0].x), s8(line[0].y)});
  for (std::size_t i = 1; i < line.size(); ++i) {
    glyph.strokes.push_back({StrokeOp::Draw, s8(line[i].x), s8(line[i].y)});
  }
}

// The advance of a glyph in source units. A glyph whose bounds enclose nothing (the
// triplex J has that fault) gets its strokes' extent and 2 units on either side.
void Bounds(const HersheyGlyph& glyph, int& left, int& right) {
  left = glyph.left;
  right = glyph.right;
  if (right > left || glyph.strokes.empty()) return;
  left = 1000;
  right = -1000;
  for (const auto& line : glyph.strokes) {
    for (const HersheyPoint& p : line) {
      left = std::min(left, p.x - 2);
      right = std::max(right, p.x + 2);
    }
  }
}

bool Convert(const HersheyGlyph& source, const Placement& p, int code, ChrGlyph& glyph,
             std::string& error) {
  int left = 0, right = 0;
  Bounds(source, left, right);
  const int width = Round((right - left) * p.scale * p.condense);
  if (width < 0 || width > 255) {
    error = "character " + std::to_string(code) + ": width " + std::to_string(width) +
            " outside 0..255";
    return false;
  }
  glyph.width = static_cast<std::uint8_t>(width);
  for (const auto& line : source.strokes) {
    std::vector<Point> points;
    for (const HersheyPoint& q : line) {
      const Point placed = Place(p, left, q.x, q.y);
      if (placed.x < -64 || placed.x > 63 || placed.y < -64 || placed.y > 63) {
        error = "character " + std::to_string(code) + ": point (" + std::to_string(placed.x) +
                ", " + std::to_string(placed.y) + ") outside -64..63; choose a smaller size";
        return false;
      }
      points.push_back(placed);
    }
    AddLine(glyph, points);
  }
  return true;
}

// Some Latin sets draw . , : ; a few units above the baseline the letters stand on;
// those four are lowered until the full stop sits on it.
int PunctuationDrop(const HersheyFont& latin, const Placement& p) {
  const HersheyGlyph* stop = GlyphAt(latin, '.');
  if (stop == nullptr || stop->strokes.empty()) return 0;
  return std::max(0, p.baseline - LowestY(*stop));
}

HersheyGlyph Lowered(HersheyGlyph glyph, int drop) {
  for (auto& line : glyph.strokes) {
    for (HersheyPoint& q : line) q.y += drop;
  }
  return glyph;
}

bool IsVertical(const std::vector<HersheyPoint>& line) {
  return line.size() >= 2 && std::all_of(line.begin(), line.end(), [&](const HersheyPoint& p) {
           return p.x == line.front().x;
         });
}

int Span(const std::vector<HersheyPoint>& line) {
  const auto [lo, hi] =
      std::minmax_element(line.begin(), line.end(),
                          [](const HersheyPoint& a, const HersheyPoint& b) { return a.x < b.x; });
  return hi->x - lo->x;
}

// Some Latin sets draw ^ as an up arrow: a stem under two heads. A caret is wanted (it is
// written on a key cap), so the stem goes and the wider head stays alone.
HersheyGlyph Caret(HersheyGlyph glyph) {
  auto& lines = glyph.strokes;
  if (std::none_of(lines.begin(), lines.end(), IsVertical)) return glyph;
  std::erase_if(lines, IsVertical);
  if (lines.empty()) return glyph;
  const auto widest = std::max_element(
      lines.begin(), lines.end(), [](const auto& a, const auto& b) { return Span(a) < Span(b); });
  lines = {*widest};
  return glyph;
}

// The triplex weight thickens the doubled strokes. Without serifs a letter keeps at most
// 3 units of space on either side, as the sans-serif Latin letters have.
void FitStyle(HersheyGlyph& glyph, CyrillicStyle style) {
  if (glyph.strokes.empty()) return;
  if (style == CyrillicStyle::Triplex) tripleStrokes(glyph);
  if (style != CyrillicStyle::Sans && style != CyrillicStyle::Single) return;
  removeSerifs(glyph);
  if (style == CyrillicStyle::Single) singleStrokes(glyph);
  int left = 1000, right = -1000;
  for (const auto& line : glyph.strokes) {
    for (const HersheyPoint& p : line) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  }
  glyph.left = std::max(glyph.left, left - 3);
  glyph.right = std::min(glyph.right, right + 3);
}

// The lowest point of the descending Latin letters, in font units (negative).
int Descender(const ChrFont& font) {
  int lowest = 0;
  for (char c : {'g', 'j', 'p', 'q', 'y'}) {
    for (const Stroke& s : font.glyphs[static_cast<std::size_t>(c - font.firstChar)].strokes) {
      lowest = std::min<int>(lowest, s.dy);
    }
  }
  return lowest;
}

}  // namespace

bool buildChrFont(const FontRecipe& recipe, ChrFont& font, std::string& error) {
  Placement latin{}, alpha{}, phonetic{};
  // Н sits on N in both Cyrillic sets.
  if (!PlacementOf(recipe.latin, 'H', "Latin font", recipe, 0.0, latin, error) ||
      !PlacementOf(recipe.cyrillicAlpha, 'N', "alphabetical Cyrillic set", recipe,
                   recipe.cyrillicSlant, alpha, error) ||
      !PlacementOf(recipe.cyrillicPhonetic, 'N', "phonetic Cyrillic set", recipe,
                   recipe.cyrillicSlant, phonetic, error)) {
    return false;
  }
  if (recipe.cyrillicStyle == CyrillicStyle::SmallGrid && recipe.capHeight != kSmallGridCapHeight) {
    error = "the small font's Russian letters are drawn for a cap height of " +
            std::to_string(kSmallGridCapHeight);
    return false;
  }
  const int drop = PunctuationDrop(recipe.latin, latin);
  const CyrillicSets sets{&recipe.cyrillicAlpha, &recipe.cyrillicPhonetic};
  font = ChrFont{};
  font.description =
      "Stroked font " + recipe.name + ", CP866, built from the Hershey fonts " + recipe.sources;
  font.firstChar = kFirstChar;
  font.glyphs.resize(kLastChar - kFirstChar + 1);
  for (int code = kFirstChar; code <= kLastChar; ++code) {
    ChrGlyph& glyph = font.glyphs[static_cast<std::size_t>(code - kFirstChar)];
    std::optional<HersheyGlyph> source;
    const Placement* placement = &latin;
    const bool grid = recipe.cyrillicStyle == CyrillicStyle::SmallGrid;
    if (const std::optional<ChrGlyph> drawn = grid ? smallGridGlyph(code) : std::nullopt) {
      glyph = *drawn;
      continue;
    }
    if (grid && isCyrillicCode(code)) {
      error = "character " + std::to_string(code) + ": no letter on the small font's grid";
      return false;
    }
    if (code < 127) {
      if (const HersheyGlyph* g = GlyphAt(recipe.latin, static_cast<char>(code))) {
        const bool low = code == '.' || code == ',' || code == ':' || code == ';';
        source = low ? Lowered(*g, drop) : code == '^' ? Caret(*g) : *g;
      }
    } else if (auto lookalike = latinLookalike(recipe.latin, recipe.lookalikes, code)) {
      source = std::move(lookalike);
    } else if (isCyrillicCode(code)) {
      if (auto letter = cyrillicLetter(sets, code)) {
        FitStyle(letter->glyph, recipe.cyrillicStyle);
        source = std::move(letter->glyph);
        placement = letter->set == CyrillicSet::Alpha ? &alpha : &phonetic;
      }
    } else {
      continue;  // no letter at this code
    }
    if (!source) {
      error = "character " + std::to_string(code) + ": the source font has no glyph for it";
      return false;
    }
    if (!Convert(*source, *placement, code, glyph, error)) return false;
  }
  font.capTop = static_cast<std::int8_t>(Round(recipe.capHeight));
  font.descender = static_cast<std::int8_t>(Descender(font));
  return true;
}
