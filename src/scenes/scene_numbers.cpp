/*
 * Numbers are formatted by snprintf; text beyond 31 characters is cut off.
 */
#include "scenes/scene_numbers.h"

#include <cstdio>

std::string Fmt(double value, int width, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}
