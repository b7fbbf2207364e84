// The words of the window-script language: lower-casing, item splitting and the value
// conversions every keyword and command relies on.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "types/cp866.h"
#include "winscript/window_words.h"

namespace {

// Checks the text helpers on which the window-script parser is built, mostly with tables of inputs
// and expected results. An item is first split into a lower-cased name and the untouched rest; the
// name is then looked up in the keyword or command table and the rest converted to an integer, a
// real or a switch. Conversions return an empty optional for bad input instead of a substitute
// value, which lets a caller keep its old setting. The helpers are called directly, so no machine
// or script file is needed.
TEST(WindowWordsTest, LowerCasingCoversLatinAndBothRangesOfCyrillicCapitals) {
  struct Case {
    std::string_view in, out;
  };
  // CP866 keeps the small letters in two separate blocks: А..П move up by 0x20 but Р..Я by 0x50,
  // hence a row for each. The characters @ [ ` { lie just outside A..Z and a..z and catch a range
  // that is one too wide.
  const Case cases[] = {
      {"BKCOLOR", "bkcolor"},
      {"ZigZagShow", "zigzagshow"},
      {"АБВГДЕЖЗИЙКЛМНОП"_cp, "абвгдежзийклмноп"_cp},
      {"РСТУФХЦЧШЩЪЫЬЭЮЯ"_cp, "рстуфхцчшщъыьэюя"_cp},
      {"абв эюя 09 @[`{"_cp, "абв эюя 09 @[`{"_cp},
      {"Ё"_cp, "Ё"_cp},  // outside А..Я: left as it is
  };
  for (const Case& c : cases) {
    // Converted to UTF-8 so that a failure message is readable.
    SCOPED_TRACE(cp866::toUtf8(c.in));
    EXPECT_EQ(LowerCp866(c.in), c.out);
  }
}

TEST(WindowWordsTest, AnItemSplitsAtItsFirstBlank) {
  struct Case {
    std::string_view item, name, rest;
  };
  // The first character is dropped whatever it is, and exactly one blank is removed between name
  // and rest. ".bkcolor   4  " has three blanks, so two stay in front of the 4; trimming is left
  // to the value conversion. "." and an empty item both give empty words.
  const Case cases[] = {
      {".BKCOLOR 4", "bkcolor", "4"},
      {".bkcolor   4  ", "bkcolor", "  4  "},
      {".default", "default", ""},
      {"_MOVE 200 100 5 50", "move", "200 100 5 50"},
      {"_show", "show", ""},
      {".", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item));
    const ItemWords words = SplitItem(c.item);
    EXPECT_EQ(words.name, c.name);
    EXPECT_EQ(words.rest, c.rest);
  }
}

TEST(WindowWordsTest, ValuesLoseBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(TrimValue("  \t4 \r"), "4");
  EXPECT_EQ(TrimValue("on off"), "on off");
  EXPECT_EQ(TrimValue(" \x01 "), "");
  std::string_view after;
  // Leading blanks are skipped, but the remainder starts right at the blank that ended the word.
  EXPECT_EQ(FirstWord("  2 rest of it", &after), "2");
  EXPECT_EQ(after, " rest of it");
  EXPECT_EQ(FirstWord("", &after), "");
}

TEST(WindowWordsTest, IntegersAreDecimalWithinTheirRange) {
  struct Case {
    std::string_view text;
    std::int32_t lo, hi;
    std::optional<std::int32_t> value;
  };
  // A value outside lo..hi is refused, not clamped: 256 with a limit of 255 gives nothing.
  // Trailing blanks are accepted. Length alone is no reason to refuse, so many leading zeros
  // before a 3 still give 3, while a long row of nines must be refused without wrapping round into
  // the range.
  const Case cases[] = {
      {"4", 0, 255, 4},
      {"255", 0, 255, 255},
      {"256", 0, 255, std::nullopt},
      {"-1", 0, 255, std::nullopt},
      {"-12", INT16_MIN, INT16_MAX, -12},
      {"+7", INT16_MIN, INT16_MAX, 7},
      {"4   ", INT16_MIN, INT16_MAX, 4},
      {"32767", INT16_MIN, INT16_MAX, 32767},
      {"32768", INT16_MIN, INT16_MAX, std::nullopt},
      {"-32768", INT16_MIN, INT16_MAX, -32768},
      {"00000000000000000003", 0, 9, 3},
      {"99999999999999999999999", 0, UINT16_MAX, std::nullopt},
      {"4x", 0, 255, std::nullopt},
      {"1.5", 0, 255, std::nullopt},
      {"$1F", 0, 255, std::nullopt},
      {"", 0, 255, std::nullopt},
      {"-", 0, 255, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseInteger(c.text, c.lo, c.hi), c.value);
  }
}

TEST(WindowWordsTest, RealsTakeAFractionAndAnExponent) {
  struct Case {
    std::string_view text;
    std::optional<double> value;
  };
  // Digits may be missing on one side of the point, but an exponent needs its digits. "400" is
  // well formed and fails only because of the limit passed below; "1e400" is beyond a double as
  // well.
  const Case cases[] = {
      {"1.2", 1.2},
      {"2", 2.0},
      {"1e1", 10.0},
      {"1.5E-1", 0.15},
      {"-0.5", -0.5},
      {"+3", 3.0},
      {".5", 0.5},
      {"1.", 1.0},
      {"1.5  ", 1.5},
      {"1,5", std::nullopt},
      {"abc", std::nullopt},
      {"1e", std::nullopt},
      {"1.2.3", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"400", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const auto value = ParseReal(c.text, kMaxCharScale);
    // An assertion, because the values are dereferenced next and both must be present.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

TEST(WindowWordsTest, SwitchesAreOnOrOffInAnyCase) {
  EXPECT_EQ(ParseSwitch("on"), true);
  // An engaged false differs from an empty optional, so "off" can't be confused with a word that
  // is no switch.
  EXPECT_EQ(ParseSwitch("OFF"), false);
  EXPECT_EQ(ParseSwitch("On"), true);
  EXPECT_EQ(ParseSwitch("yes"), std::nullopt);
  EXPECT_EQ(ParseSwitch("on off"), std::nullopt);
  EXPECT_EQ(ParseSwitch(""), std::nullopt);
}

TEST(WindowWordsTest, TheMarginKeywordIsSpelledRigth) {
  // Stops the test if the lookup fails, since the next line dereferences its result.
  ASSERT_TRUE(FindStyleKeyword("rigth").has_value());
  EXPECT_EQ(FindStyleKeyword("rigth")->keyword, StyleKeyword::Rigth);
  EXPECT_FALSE(FindStyleKeyword("right").has_value());
  EXPECT_FALSE(FindStyleKeyword("BKCOLOR").has_value());  // names are looked up lower-cased
  EXPECT_TRUE(FindWindowCommand("zigzaghide").has_value());
  // Names must match in full; the beginning of a command is not enough.
  EXPECT_FALSE(FindWindowCommand("zigzag").has_value());
}

}  // namespace
