// CP866 text: compile-time literals, and both directions of the run-time conversion.

#include <gtest/gtest.h>

#include "types/cp866.h"

namespace {

TEST(Cp866, LiteralsAndRunTimeConversionAgree) {
  struct Case {
    const char* utf8;
    std::string cp866;
  };
  const Case cases[] = {
      {"Кадр", "\x8A\xA0\xA4\xE0"},
      {"Ёё №", "\xF0\xF1 \xFC"},
      {"╔═╗", "\xC9\xCD\xBB"},
      {"abc 123", "abc 123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string out;
    ASSERT_TRUE(cp866::fromUtf8(c.utf8, out));
    EXPECT_EQ(out, c.cp866);
    EXPECT_EQ(cp866::toUtf8(out), c.utf8);
  }
  EXPECT_EQ("Кадр"_cp.view(), cases[0].cp866);
}

TEST(Cp866, RunTimeConversionNamesTheFirstBadCharacter) {
  struct Case {
    std::string utf8;
    std::size_t badOffset;
  };
  const Case cases[] = {
      {"ab€c", 2},              // a character the code page lacks
      {"ab\xC3", 2},            // a sequence cut off at the end
      {"a\xD0\x41", 1},         // a broken continuation byte
      {"\xF0\x9F\x98\x80", 0},  // a four-byte sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string out;
    std::size_t bad = 99;
    EXPECT_FALSE(cp866::fromUtf8(c.utf8, out, &bad));
    EXPECT_EQ(bad, c.badOffset);
  }
}

}  // namespace
