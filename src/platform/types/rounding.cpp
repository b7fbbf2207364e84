/*
 * Real-to-integer rounding that clamps before casting, and a 16-bit wrap.
 */
#include "types/rounding.h"

#include <cmath>

namespace {
std::int32_t saturated(double integral) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(integral)) return 0;
  if (integral >= 2147483647.0) return INT32_MAX;
  if (integral <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(integral);
}
}  // namespace

std::int32_t roundHalfAway(double value) {
  return saturated(std::round(value));
}
std::int32_t truncTowardZero(double value) {
  return saturated(std::trunc(value));
}

// 40000 gives -25536.
std::int16_t low16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
