#pragma once
// A decimal real of text already checked to be one (an optional sign, digits with an
// optional fraction, an optional exponent: "-12.5", "+.5", "1e-3") read as the double
// nearest to it, alike in every build and whatever the host's locale says of numbers;
// one too small for a double is 0 or the nearest of the smallest ones.

#include <optional>
#include <string_view>

// Empty when the value lies beyond the range of a double.
std::optional<double> DecimalToDouble(std::string_view checkedText);
