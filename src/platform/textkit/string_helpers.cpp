/*
 * Converts case byte by byte through two tables, the lower-case one derived from the upper-case
 * one so that both agree on the pairs. kLowerCaseTable must be defined after kUpperCaseTable,
 * because it reads that table during initialisation.
 */
#include "textkit/string_helpers.h"

#include <algorithm>

const std::array<std::uint8_t, 256> kUpperCaseTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<std::uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<std::uint8_t>(c - 0x20);
  for (int c = 0xA0; c <= 0xAF; ++c) table[c] = static_cast<std::uint8_t>(c - 0x20);  // а..п
  // The small letters lie in two blocks: 0xAF became 0x8F above, and 0xE0 becomes 0x90 here, so
  // the capitals run on without a gap.
  for (int c = 0xE0; c <= 0xEF; ++c) table[c] = static_cast<std::uint8_t>(c - 0x50);  // р..я
  for (int c = 0xF1; c <= 0xF7; c += 2) table[c] = static_cast<std::uint8_t>(c - 1);  // ё є ї ў
  return table;
}();

namespace {

const std::array<std::uint8_t, 256> kLowerCaseTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<std::uint8_t>(c);
  // Turns each pair round: 0x61 is raised to 0x41, so entry 0x41 becomes 0x61.
  for (int c = 0; c < 256; ++c)
    if (kUpperCaseTable[c] != c) table[kUpperCaseTable[c]] = static_cast<std::uint8_t>(c);
  return table;
}();

}  // namespace

char UpperChar(char c) {
  // Without the unsigned cast, a Cyrillic letter in a signed char would give a negative index.
  return static_cast<char>(kUpperCaseTable[static_cast<std::uint8_t>(c)]);
}

char LowerChar(char c) {
  return static_cast<char>(kLowerCaseTable[static_cast<std::uint8_t>(c)]);
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

std::string LowerText(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerChar);
  return out;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}
