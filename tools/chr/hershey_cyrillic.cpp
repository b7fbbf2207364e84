#include "hershey_cyrillic.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCapYo = 240;
constexpr int kSmallYo = 241;
constexpr int kSmallE = 237;  // э

struct Source {
  CyrillicSet set;
  char slot;  // the ASCII character whose place holds the letter
};

// Ъ Ы Ь Э Ю Я, ъ ы ь э ю я in the phonetic set.
constexpr struct {
  int code;
  char slot;
} kPhonetic[] = {{154, ']'}, {155, '$'}, {156, '_'}, {157, 'C'}, {158, 'U'}, {159, '^'},
                 {234, '|'}, {235, '&'}, {236, '~'}, {238, 'u'}, {239, '}'}};

std::optional<Source> SourceOf(int code) {
  if (code >= 128 && code <= 153) return Source{CyrillicSet::Alpha, char('A' + code - 128)};
  if (code >= 160 && code <= 175) return Source{CyrillicSet::Alpha, char('a' + code - 160)};
  if (code >= 224 && code <= 233) return Source{CyrillicSet::Alpha, char('q' + code - 224)};
  if (code == kCapYo) return Source{CyrillicSet::Alpha, 'F'};    // Е
  if (code == kSmallYo) return Source{CyrillicSet::Alpha, 'f'};  // е
  if (code == kSmallE) return Source{CyrillicSet::Alpha, 'r'};   // с
  for (const auto& p : kPhonetic) {
    if (p.code == code) return Source{CyrillicSet::Phonetic, p.slot};
  }
  return std::nullopt;
}

struct Box {
  int left = 1000, top = 1000, right = -1000, bottom = -1000;
};

Box BoxOf(const HersheyGlyph& glyph) {
  Box box;
  for (const auto& line : glyph.strokes) {
    for (const HersheyPoint& p : line) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, p.y);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return box;
}

// A small diamond of radius 1 around (x, y).
std::vector<HersheyPoint> Dot(int x, int y) {
  return {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
}

// э from с: mirrored within its advance, with a bar from the middle to the bowl.
void MakeSmallE(HersheyGlyph& glyph) {
  for (auto& line : glyph.strokes) {
    for (HersheyPoint& p : line) p.x = glyph.left + glyph.right - p.x;
  }
  const Box box = BoxOf(glyph);
  const int y = static_cast<int>(std::floor((box.top + box.bottom) / 2.0));
  const int middle = static_cast<int>(std::floor((glyph.left + glyph.right) / 2.0));
  glyph.strokes.push_back({{middle - 1, y}, {box.right - 1, y}});
}

double Length(const std::vector<HersheyPoint>& line) {
  double length = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  }
  return length;
}

double DistanceToSegment(HersheyPoint p, HersheyPoint a, HersheyPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// True when every point of line lies within reach of the polyline other.
bool Shadows(const std::vector<HersheyPoint>& line, const std::vector<HersheyPoint>& other,
             double reach) {
  for (const HersheyPoint& p : line) {
    double nearest = 1e9;
    if (other.size() == 1) nearest = std::hypot(p.x - other[0].x, p.y - other[0].y);
    for (std::size_t i = 1; i < other.size(); ++i) {
      nearest = std::min(nearest, DistanceToSegment(p, other[i - 1], other[i]));
    }
    if (nearest > reach) return false;
  }
  return true;
}

// Cuts the beak serifs off a stroke's ends: a last (or first) pair of segments that runs
// from a bar's end towards the letter's middle and comes back to within 1.5 units of where
// it started. Tails that leave the letter (the feet of д, the tail of щ) stay.
void TrimBeaks(std::vector<HersheyPoint>& line, double middle) {
  const auto beak = [middle](HersheyPoint from, HersheyPoint tip, HersheyPoint back) {
    const bool inwards = from.y < middle ? tip.y > from.y : tip.y < from.y;
    return inwards && std::hypot(back.x - from.x, back.y - from.y) <= 1.5;
  };
  while (line.size() >= 4 && beak(line[line.size() - 3], line[line.size() - 2], line.back())) {
    line.resize(line.size() - 2);
  }
  while (line.size() >= 4 && beak(line[2], line[1], line[0])) {
    line.erase(line.begin(), line.begin() + 2);
  }
}

// The nearest point to p on the polyline.
HersheyPoint NearestOn(HersheyPoint p, const std::vector<HersheyPoint>& line) {
  double best = 1e9, bx = line[0].x, by = line[0].y;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const HersheyPoint a = line[i - 1], b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t =
        len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    const double x = a.x + t * dx, y = a.y + t * dy;
    if (std::hypot(p.x - x, p.y - y) < best) {
      best = std::hypot(p.x - x, p.y - y);
      bx = x;
      by = y;
    }
  }
  return {static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by))};
}

// line mirrored through the polyline it runs beside: a third stroke on the other side.
std::vector<HersheyPoint> MirroredThrough(const std::vector<HersheyPoint>& line,
                                          const std::vector<HersheyPoint>& middle) {
  std::vector<HersheyPoint> mirrored;
  for (const HersheyPoint& p : line) {
    const HersheyPoint q = NearestOn(p, middle);
    mirrored.push_back({2 * q.x - p.x, 2 * q.y - p.y});
  }
  return mirrored;
}

double DistanceTo(const std::vector<HersheyPoint>& line, double x, double y) {
  double sx = 0, sy = 0;
  for (const HersheyPoint& p : line) {
    sx += p.x;
    sy += p.y;
  }
  return std::hypot(sx / line.size() - x, sy / line.size() - y);
}

}  // namespace

void addDiaeresis(HersheyGlyph& glyph) {
  const Box box = BoxOf(glyph);
  const int middle = (box.left + box.right) / 2;
  glyph.strokes.push_back(Dot(middle - 3, box.top - 3));
  glyph.strokes.push_back(Dot(middle + 3, box.top - 3));
}

void addBreve(HersheyGlyph& glyph) {
  const Box box = BoxOf(glyph);
  const int m = (box.left + box.right) / 2, y = box.top - 3;
  glyph.strokes.push_back(
      {{m - 3, y - 3}, {m - 2, y - 1}, {m - 1, y}, {m + 1, y}, {m + 2, y - 1}, {m + 3, y - 3}});
}

bool isCyrillicCode(int code) {
  return SourceOf(code).has_value();
}

std::optional<CyrillicLetter> cyrillicLetter(const CyrillicSets& sets, int code) {
  const std::optional<Source> source = SourceOf(code);
  if (!source) return std::nullopt;
  const HersheyFont& font = source->set == CyrillicSet::Alpha ? *sets.alpha : *sets.phonetic;
  const std::size_t index = static_cast<std::size_t>(source->slot - ' ');
  if (index >= font.glyphs.size()) return std::nullopt;
  CyrillicLetter letter{font.glyphs[index], source->set};
  if (code == kCapYo || code == kSmallYo) addDiaeresis(letter.glyph);
  if (code == kSmallE) MakeSmallE(letter.glyph);
  return letter;
}

void removeSerifs(HersheyGlyph& glyph) {
  auto& lines = glyph.strokes;
  const auto isSerif = [&](const std::vector<HersheyPoint>& line) {
    if (line.size() != 2 || line[0].y != line[1].y) return false;
    const int lo = std::min(line[0].x, line[1].x), hi = std::max(line[0].x, line[1].x);
    if (hi - lo > 9) return false;
    // A stem must end on it, inside its span.
    for (const auto& other : lines) {
      if (&other == &line) continue;
      for (const HersheyPoint& end : {other.front(), other.back()}) {
        if (end.y == line[0].y && end.x > lo && end.x < hi) return true;
      }
    }
    return false;
  };
  std::vector<bool> drop(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) drop[i] = isSerif(lines[i]);
  std::vector<std::vector<HersheyPoint>> kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!drop[i]) kept.push_back(lines[i]);
  }
  const Box box = BoxOf(glyph);
  for (auto& line : kept) TrimBeaks(line, (box.top + box.bottom) / 2.0);
  lines = std::move(kept);
}

void singleStrokes(HersheyGlyph& glyph) {
  auto& lines = glyph.strokes;
  std::vector<bool> drop(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = 0; j < lines.size() && !drop[i]; ++j) {
      if (i == j || drop[j]) continue;
      const double li = Length(lines[i]), lj = Length(lines[j]);
      // The shorter of two shadowing strokes goes; of two equal ones the later.
      if ((li < lj || (li == lj && i > j)) && Shadows(lines[i], lines[j], 1.5)) drop[i] = true;
    }
  }
  std::vector<std::vector<HersheyPoint>> kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!drop[i]) kept.push_back(lines[i]);
  }
  lines = std::move(kept);
}

void tripleStrokes(HersheyGlyph& glyph) {
  const Box box = BoxOf(glyph);
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const auto& lines = glyph.strokes;
  std::vector<std::vector<HersheyPoint>> added;
  std::vector<bool> paired(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = 0; j < lines.size() && !paired[i]; ++j) {
      if (i == j || paired[j] || Length(lines[i]) > Length(lines[j]) ||
          !Shadows(lines[i], lines[j], 1.5)) {
        continue;
      }
      // The third stroke goes on the inner side of the pair, towards the letter's middle,
      // as the Latin triplex letters thicken their stems. The longer stroke can only be
      // mirrored through the shorter one where it runs beside it all along.
      std::vector<HersheyPoint> third = MirroredThrough(lines[i], lines[j]);
      if (Shadows(lines[j], lines[i], 1.5)) {
        std::vector<HersheyPoint> other = MirroredThrough(lines[j], lines[i]);
        if (DistanceTo(other, cx, cy) < DistanceTo(third, cx, cy)) third = std::move(other);
      }
      added.push_back(std::move(third));
      paired[i] = paired[j] = true;
    }
  }
  glyph.strokes.insert(glyph.strokes.end(), added.begin(), added.end());
}
