// The kit's string helpers: the CP866 upper-case table and its inverse, and padding.

#include <gtest/gtest.h>

#include "textkit/string_helpers.h"
#include "types/cp866.h"

namespace {

// Checks case conversion over CP866 text and over all 256 byte values, then padding. Upper and
// lower case are tested as a pair: the first test fixes which bytes change, the second that the
// change can be undone.
TEST(StringHelpers, TheUpperCaseTableRaisesLatinAndCyrillicSmallLetters) {
  EXPECT_EQ(UpperText("kadr1.mgm _k _a"), "KADR1.MGM _K _A");
  EXPECT_EQ(UpperText("абвгдежзийклмноп"_cp), std::string("АБВГДЕЖЗИЙКЛМНОП"_cp));
  EXPECT_EQ(UpperText("рстуфхцчшщъыьэюя"_cp), std::string("РСТУФХЦЧШЩЪЫЬЭЮЯ"_cp));
  EXPECT_EQ(UpperText("ёєїў"_cp), std::string("ЁЄЇЎ"_cp));
  // Capitals, digits, signs and the box characters stay.
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<char>(c);
    // The Cyrillic small letters lie in two blocks, 0xA0 to 0xAF and 0xE0 to 0xEF; from 0xF1 to
    // 0xF7 the odd codes are small and the even ones capital.
    const bool small = (c >= 'a' && c <= 'z') || (c >= 0xA0 && c <= 0xAF) ||
                       (c >= 0xE0 && c <= 0xEF) || (c >= 0xF1 && c <= 0xF7 && (c & 1));
    if (small) {
      EXPECT_NE(UpperChar(ch), ch) << c;
    } else {
      EXPECT_EQ(UpperChar(ch), ch) << c;
    }
  }
}

TEST(StringHelpers, LowerCaseIsTheInverse) {
  EXPECT_EQ(LowerText("NONAME.MGM"), "noname.mgm");
  EXPECT_EQ(LowerText("ФИЛЬМ Ё"_cp), std::string("фильм ё"_cp));
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<char>(c);
    EXPECT_EQ(UpperChar(LowerChar(UpperChar(ch))), UpperChar(ch)) << c;
    // Only bytes that have a capital must come back to themselves.
    if (UpperChar(ch) != ch) {
      EXPECT_EQ(LowerChar(UpperChar(ch)), ch) << c;
    }
  }
}

TEST(StringHelpers, PaddingFillsWithBlanksAndNeverCuts) {
  EXPECT_EQ(PadRight("KADR1.MGM", 13), "KADR1.MGM    ");
  EXPECT_EQ(PadRight("", 3), "   ");
  EXPECT_EQ(PadRight("LONGER", 3), "LONGER");
}

}  // namespace
