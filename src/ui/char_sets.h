#pragma once
// Sets of byte values, the characters an edit field accepts, kept as 256 bits in 32 bytes
// so they sit by value inside the dialog's records; and the four sets the program uses.

#include <array>
#include <cstdint>
#include <string_view>

#include "types/cp866.h"

struct CharSet {
  std::array<std::uint8_t, 32> bits{};

  constexpr bool contains(std::uint8_t c) const { return (bits[c >> 3] >> (c & 7)) & 1; }
  constexpr CharSet with(std::string_view chars) const {
    CharSet s = *this;
    for (char c : chars) s.add(static_cast<std::uint8_t>(c));
    return s;
  }
  constexpr CharSet withRange(std::uint8_t low, std::uint8_t high) const {
    CharSet s = *this;
    for (int c = low; c <= high; ++c) s.add(static_cast<std::uint8_t>(c));
    return s;
  }

 private:
  constexpr void add(std::uint8_t c) {
    bits[c >> 3] = static_cast<std::uint8_t>(bits[c >> 3] | 1 << (c & 7));
  }
};
static_assert(sizeof(CharSet) == 32);

inline constexpr CharSet digitChars = CharSet{}.with("+-").withRange('0', '9');
inline constexpr CharSet realChars = CharSet{}.with("+-.Ee").withRange('0', '9');
inline constexpr CharSet anyChar = CharSet{}.withRange(0, 255);
inline constexpr CharSet yesNoChars = CharSet{}.with("FNTYfnty").with("ДНдн"_cp);
