/*
 * Converts between double and the 6-byte real: an exponent byte, then 40 bits, low byte first,
 * holding a 39-bit fraction under the sign. Reading is exact; writing rounds the fraction, turns
 * NaN and too small values into zero and limits too large ones to the greatest real.
 */
#include "frame/format/real48.h"

#include <cmath>

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << kFractionBits;

Real48Bytes pack(int exponent, std::uint64_t fraction, bool negative) {
  const std::uint64_t field = fraction | (negative ? kSignBit : 0);
  Real48Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(field >> (8 * i));
  return bytes;
}

}  // namespace

double real48ToDouble(const Real48Bytes& bytes) {
  if (bytes[0] == 0) return 0.0;
  std::uint64_t field = 0;
  for (int i = 0; i < 5; ++i) field |= std::uint64_t{bytes[1 + i]} << (8 * i);
  const double mantissa =
      1.0 + static_cast<double>(field & (kFractionLimit - 1)) / static_cast<double>(kFractionLimit);
  const double magnitude = std::ldexp(mantissa, bytes[0] - kBias);
  return (field & kSignBit) != 0 ? -magnitude : magnitude;
}

Real48Bytes doubleToReal48(double value) {
  if (std::isnan(value) || value == 0.0) return Real48Bytes{};
  const bool negative = value < 0;
  if (std::isinf(value)) return pack(255, kFractionLimit - 1, negative);
  int binaryExponent = 0;
  // |value| = m * 2^binaryExponent with m in [0.5, 1), so 1 <= 2m < 2.
  const double m = std::frexp(std::fabs(value), &binaryExponent);
  // For 10.0, frexp gives 0.625 and 4, so the exponent is 132 and the fraction 0.25 * 2^39.
  int exponent = binaryExponent - 1 + kBias;
  auto fraction =
      static_cast<std::uint64_t>(std::llround((2 * m - 1) * static_cast<double>(kFractionLimit)));
  // Rounding can reach 2^39, which is the sign bit's place; the carry goes to the exponent
  // instead, before its range is tested.
  if (fraction == kFractionLimit) {
    fraction = 0;
    ++exponent;
  }
  if (exponent < 1) return Real48Bytes{};
  if (exponent > 255) return pack(255, kFractionLimit - 1, negative);
  return pack(exponent, fraction, negative);
}
