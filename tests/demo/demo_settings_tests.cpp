// The command line "[step] [delay]" and the settings it leaves.

#include <gtest/gtest.h>

#include "demo/demo_settings.h"
#include "types/cp866.h"

namespace {

// Arguments, and the settings expected after they are applied to freshly reset ones.
struct Case {
  std::vector<std::string> args;
  std::uint16_t stepCount;
  double waitFactor;
  std::uint16_t actionDelay;
  std::uint16_t shortDelay;
};

// A given step sets the factor to step / 30 + 0.01, so "60" gives 2.01, and even the unreadable
// "abc" falls back to 30 with 1.01. Steps wrap to 16 bits: "-1" becomes 65535 and "65566" becomes
// 30, while 0 is raised to 1. The short delay is a tenth of the action delay, cut to a whole
// number: 7 gives 0.
TEST(CommandLine, StepAndDelayFollowTheRules) {
  const Case cases[] = {
      {{}, 30, 1.0, 1000, 100},
      {{"30"}, 30, 1.01, 1000, 100},
      {{"0"}, 1, 1 / 30.0 + 0.01, 1000, 100},
      {{"abc", "500"}, 30, 1.01, 500, 50},
      {{"60", "xyz"}, 60, 2.01, 1000, 100},
      {{"15", "7"}, 15, 0.51, 7, 0},
      {{"-1"}, 65535, 65535 / 30.0 + 0.01, 1000, 100},
      {{"65566"}, 30, 1.01, 1000, 100},
      {{"$10", "0"}, 16, 16 / 30.0 + 0.01, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // The settings are global, so without the reset one row's values would carry over into the
    // next.
    ResetDemoSettings();
    EXPECT_EQ(ApplyCommandLine(c.args), CommandLineAction::Run);
    EXPECT_EQ(demo.stepCount, c.stepCount);
    EXPECT_DOUBLE_EQ(demo.waitFactor, c.waitFactor);
    EXPECT_EQ(demo.actionDelay, c.actionDelay);
    EXPECT_EQ(demo.shortDelay, c.shortDelay);
    EXPECT_EQ(demo.longDelay, 6000);
  }
}

// EXPECT_EQ demands exactly 1.0, where EXPECT_DOUBLE_EQ would let a tiny rounding error pass.
TEST(CommandLine, NoArgumentsKeepTheFactorExactlyOne) {
  ResetDemoSettings();
  ApplyCommandLine({});
  EXPECT_EQ(demo.waitFactor, 1.0);
}

// In second place "/?" is merely an unreadable delay, and the default of 1000 stays.
TEST(CommandLine, UsageOnlyForAnExactFirstArgument) {
  EXPECT_EQ(ApplyCommandLine({"/?"}), CommandLineAction::Usage);
  EXPECT_EQ(ApplyCommandLine({"/?", "5"}), CommandLineAction::Usage);
  ResetDemoSettings();
  EXPECT_EQ(ApplyCommandLine({"5", "/?"}), CommandLineAction::Run);
  EXPECT_EQ(demo.actionDelay, 1000);
}

TEST(CommandLine, UsageTextIsFiveLines) {
  EXPECT_EQ(cp866::toUtf8(UsageText()),
            "\nquintor [step] [delay]\nstep - число шагов в действии (30)\n"
            "delay - пауза между действиями (1000)\n\n");
}

// Blanks are accepted before the number but not after it, and "$" introduces hexadecimal digits.
// The two long rows sit at the 32-bit edge: 2147483648 is one too large, its negative just fits.
TEST(ConvertInteger, AcceptsWhatTheLanguageAccepts) {
  struct Row {
    const char* text;
    std::optional<std::int32_t> value;
  };
  for (const Row& r : {Row{"42", 42}, Row{"+7", 7}, Row{"-12", -12}, Row{"  9", 9}, Row{"$ff", 255},
                       Row{"", std::nullopt}, Row{"12a", std::nullopt}, Row{"9 ", std::nullopt},
                       Row{"-", std::nullopt}, Row{"2147483648", std::nullopt},
                       Row{"-2147483648", INT32_MIN}, Row{"1e3", std::nullopt}}) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ConvertInteger(r.text), r.value);
  }
}

}  // namespace
