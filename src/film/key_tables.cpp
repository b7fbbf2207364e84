/*
 * Lays out strings of characters as tables of keys with their places in the picture. MakeTable
 * does this for each of the four layouts, with the row shapes shared by all.
 */
#include "film/key_tables.h"

#include <string_view>

#include "types/cp866.h"

namespace {

// Row 1 has columns 1..13, rows 2 and 3 columns 2..13, row 4 columns 2..11.
constexpr int kRowFirstColumn[4] = {1, 2, 2, 2};
constexpr int kRowKeys[4] = {13, 12, 12, 10};

constexpr KeyTable MakeTable(std::string_view keys) {
  KeyTable table{};
  // The index runs on across the rows: index 25 = 13 + 12 is the first key of row 3 and gets
  // column 2.
  int entry = 0;
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < kRowKeys[row]; ++k, ++entry)
      table[entry] = {static_cast<std::uint8_t>(kRowFirstColumn[row] + k),
                      static_cast<std::uint8_t>(row + 1), keys[entry], 0};
  return table;
}

// The characters row after row.
constexpr auto kLatinCapitals =
    "~!@#$%^&*()_+"
    "QWERTYUIOP{}"
    "ASDFGHJKL:\"|"
    "ZXCVBNM<>?"_cp;
constexpr auto kLatinSmall =
    "`1234567890-="
    "qwertyuiop[]"
    "asdfghjkl;'\\"
    "zxcvbnm,./"_cp;
constexpr auto kRussianCapitals =
    ")!\"/$:,.;?%_+"
    "ЙЦУКЕНГШЩЗХЪ"
    "ФЫВАПРОЛДЖЭ|"
    "ЯЧСМИТЬБЮ?"_cp;
constexpr auto kRussianSmall =
    "(1234567890-="
    "йцукенгшщзхъ"
    "фывапролджэ\\"
    "ячсмитьбю/"_cp;

// 13 + 12 + 12 + 10 = 47, so a character dropped from one row stops the build instead of shifting
// the later keys.
static_assert(kLatinCapitals.size == kKeyCount && kLatinSmall.size == kKeyCount &&
              kRussianCapitals.size == kKeyCount && kRussianSmall.size == kKeyCount);

}  // namespace

// The order also decides the colour: drawKeyCap paints layouts 3 and 4 in red.
const std::array<KeyTable, kLayoutCount> keyTables = {
    MakeTable(kLatinCapitals), MakeTable(kLatinSmall), MakeTable(kRussianCapitals),
    MakeTable(kRussianSmall)};
