#pragma once
// The language's rounding of reals to integers: Round goes to the nearest integer with
// halves away from zero, Trunc toward zero. Values beyond the 32-bit range (a scale of 0
// or 1e30 read from a damaged file) give the nearest end of it; NaN gives 0.

#include <cstdint>

std::int32_t roundHalfAway(double value);
std::int32_t truncTowardZero(double value);
// The low 16 bits of a value, as a 16-bit variable keeps them.
std::int16_t low16(std::int64_t value);
