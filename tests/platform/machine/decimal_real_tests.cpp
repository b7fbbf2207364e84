// Decimal reals read alike in every build: the nearest double, signs and bare points
// taken, values too small for a double 0, values beyond its range refused.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "types/decimal_real.h"

namespace {

TEST(DecimalReal, IsTheNearestDoubleOrNothingBeyondTheRange) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0.1", 0.1},
      {"+.5", 0.5},
      {"-12.", -12.0},
      {"1e-3", 1e-3},
      {"2.5E+2", 250.0},
      {"95.5", 95.5},
      // Halfway between two doubles the even one wins; past 17 digits the rest still counts.
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740993.000000000001", 9007199254740994.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1e-400", 0.0},
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = DecimalToDouble(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*c.value));
    }
  }
}

}  // namespace
