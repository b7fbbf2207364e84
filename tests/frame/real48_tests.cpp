// The 6-byte real of frame files, both ways.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/format/real48.h"

namespace {

// Pins how doubles are packed into 6 bytes and read back. Byte 0 is the exponent with a bias of
// 129, the top bit of byte 5 is the sign, and the other 39 bits are the mantissa without its
// leading 1, low byte first. For example, -12.5 is -1.5625 * 2^3, which gives 0x84 and 0xC8.
struct Case {
  double value;
  Real48Bytes bytes;
};

const Case kCases[] = {
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},   {0.3, {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}},
    {20.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0x20}},  {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},   {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-12.5, {0x84, 0x00, 0x00, 0x00, 0x00, 0xC8}},
};

TEST(Real48, EncodesTheStatedValuesByteForByte) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(doubleToReal48(c.value), c.bytes);
    // The tolerance is relative, so 0.0 must come back exactly.
    EXPECT_NEAR(real48ToDouble(c.bytes), c.value, std::fabs(c.value) * 0x1p-39);
  }
}

TEST(Real48, KeepsFortyBitsOfMantissa) {
  for (double v : {0.3, 3.14159265358979, -1234.5678, 1e-20, 6.02e23}) {
    SCOPED_TRACE(v);
    EXPECT_NEAR(real48ToDouble(doubleToReal48(v)), v, std::fabs(v) * 0x1p-39);
  }
}

TEST(Real48, ZeroExponentIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(real48ToDouble({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
}

TEST(Real48, OutOfRangeValuesStayFinite) {
  // Values past this limit are held at it with their sign, while NaN and values too small to store
  // become six zero bytes.
  const double largest = real48ToDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_TRUE(std::isfinite(largest));
  EXPECT_EQ(real48ToDouble(doubleToReal48(1e300)), largest);
  EXPECT_EQ(real48ToDouble(doubleToReal48(-std::numeric_limits<double>::infinity())), -largest);
  EXPECT_EQ(doubleToReal48(1e-60), Real48Bytes{});
  EXPECT_EQ(doubleToReal48(std::numeric_limits<double>::quiet_NaN()), Real48Bytes{});
}

}  // namespace
