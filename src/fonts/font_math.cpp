/*
 * Works out cosine, sine and arc sine from one shared table of whole-degree cosines.
 * initFontTables must fill it first, since the three angle functions read their values from it.
 * Larger and negative angles are folded back into 0..90 before the lookup.
 */
#include "fonts/font_math.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "fonts/font_state.h"
#include "fonts/library_stroked_text.h"

void initFontTables() {
  for (int i = 0; i <= 90; ++i) {
    fonts.cosTable[static_cast<std::size_t>(i)] = std::cos(i * std::numbers::pi / 180.0);
  }
  installLibraryStrokedText();
}

namespace {

double Cos(int i) {
  return fonts.cosTable[static_cast<std::size_t>(i)];
}

}  // namespace

double cosDeg(int a) {
  // Cosine is even, so the sign can go: -200 becomes 200, which gives -Cos(20).
  const int b = std::abs(a % 360);
  if (b < 90) return Cos(b);
  if (b < 180) return -Cos(180 - b);
  if (b < 270) return -Cos(b - 180);
  return Cos(360 - b);
}

double sinDeg(int a) {
  const int b = std::abs(a % 360);
  double s = 0;
  if (b <= 89) {
    s = Cos(90 - b);
  } else if (b <= 179) {
    s = Cos(b - 90);
  } else if (b <= 269) {
    s = -Cos(270 - b);
  } else {
    s = -Cos(b - 270);
  }
  // The folding dropped the sign, so it is put back here: -30 gives -Cos(60), about -0.5.
  return a < 0 ? -s : s;
}

std::int16_t arcsinDeg(double v) {
  const double magnitude = std::fabs(v);
  int lo = 1, hi = 90, mid = 45;
  for (;;) {
    const double d = Cos(mid) - magnitude;
    if (std::fabs(d) <= 0.001 || hi - lo <= 1) break;
    // Cosine falls as the angle grows, so a value below the magnitude means mid is too large. For
    // 0.5, mid runs 45, 67, 56, 61, 58, 59, 60, and the result is 90 - 60 = 30.
    if (d < 0) {
      hi = mid;
    } else {
      lo = mid;
    }
    mid = (lo + hi) / 2;
  }
  const int angle = 90 - mid;
  return static_cast<std::int16_t>(v < 0 ? -angle : angle);
}

std::int16_t roundInt16(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r <= INT16_MIN) return INT16_MIN;
  if (r >= INT16_MAX) return INT16_MAX;
  return static_cast<std::int16_t>(r);
}
