#include "types/decimal_real.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

// The C library's reading is correctly rounded in every build; it takes the decimal point
// of its locale, so the text's point becomes that one.
std::optional<double> DecimalToDouble(std::string_view checkedText) {
  std::string text(checkedText);
  std::replace(text.begin(), text.end(), '.', *std::localeconv()->decimal_point);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || (errno == ERANGE && std::isinf(value)))
    return std::nullopt;
  return value;
}
