#pragma once
// The four key tables of the keyboard layout chooser: for each layout (Latin capitals,
// Latin small letters, Russian capitals, Russian small letters) the 47 keys of the
// picture with their column, row and the character they produce.

#include <array>
#include <cstdint>

#pragma pack(push, 1)
struct KeyEntry {
  std::uint8_t column;  // 1..13
  std::uint8_t row;     // 1..4
  char character;       // CP866
  std::uint8_t spare;   // not used by the chooser
};
#pragma pack(pop)
static_assert(sizeof(KeyEntry) == 4);

inline constexpr int kKeyCount = 47;
inline constexpr int kLayoutCount = 4;

using KeyTable = std::array<KeyEntry, kKeyCount>;

// keyTables[0..3] are the layouts 1..4 of the chooser's pick list.
extern const std::array<KeyTable, kLayoutCount> keyTables;
