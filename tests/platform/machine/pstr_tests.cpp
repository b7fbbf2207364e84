// Length-prefixed strings: assignment truncates to the capacity, copies from a view of the
// string itself, and takes an empty view, also one with no characters behind it.

#include <gtest/gtest.h>

#include <string_view>

#include "types/pstr.h"

namespace {

TEST(PStr, AssignmentTruncatesAndTakesAnyView) {
  struct Case {
    const char* what;
    std::string_view from;
    std::string_view expected;
  };
  const Case cases[] = {
      {"fits", "ab", "ab"},
      {"cut to the capacity", "abcdef", "abc"},
      {"empty, with characters behind it", std::string_view("xyz", 0), ""},
      {"empty, with none behind it", std::string_view(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PStr<3> s("zzz");
    s = c.from;
    EXPECT_EQ(s.view(), c.expected);
    EXPECT_EQ(s.size(), c.expected.size());
  }
}

TEST(PStr, AViewOfItselfIsCopiedSafely) {
  PStr<8> s("abcdef");
  s = s.view().substr(2);
  EXPECT_EQ(s.view(), "cdef");
  s = s.view().substr(0, 0);
  EXPECT_TRUE(s.empty());
}

}  // namespace
