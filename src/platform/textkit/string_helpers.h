#pragma once
// The kit's string helpers for CP866 text: case conversion through one upper-case table
// (Latin a-z, the Cyrillic small letters а-п and р-я, and ё є ї ў raised to their
// capitals; every other character stays) and padding with blanks.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

extern const std::array<std::uint8_t, 256> kUpperCaseTable;

char UpperChar(char c);
// The inverse of the table: capitals that have a small letter are lowered.
char LowerChar(char c);
std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);
// text followed by blanks up to width characters; longer text is left as it is.
std::string PadRight(std::string_view text, std::size_t width);
