// WebVTT files of the captions: the layout of a file and the cue times.

#include <gtest/gtest.h>

#include "host/recorders/vtt_writer.h"

namespace {

// Checks the text of caption files: microseconds become timestamps, and a list of cues becomes one
// file for each language, with a cue's two numbers in its identifier.
TEST(Vtt, TimestampsAreHoursMinutesSecondsAndMilliseconds) {
  // Times round to the nearest millisecond, so 499 us gives 0 and 500 gives 1. At 3'599'999'600 us
  // the rounding carries through seconds and minutes into a full hour.
  const std::pair<std::uint64_t, std::string> cases[] = {
      {0, "00:00:00.000"},
      {499, "00:00:00.000"},
      {500, "00:00:00.001"},
      {1'234'567, "00:00:01.235"},
      {61'000'000, "00:01:01.000"},
      {3'599'999'600, "01:00:00.000"},
      {36'000'000'000, "10:00:00.000"},
  };
  for (const auto& [us, text] : cases) EXPECT_EQ(VttTimestamp(us), text) << us;
}

TEST(Vtt, AFileHoldsACuePerCaptionInItsLanguage) {
  std::vector<Cue> cues(3);
  cues[0] = {1, 1, 3'150'000, 5'201'000, {"Добро пожаловать!", "Вторая строка"}, {"Welcome!"}};
  // With no English lines this cue is left out of the English file, and the others keep their
  // identifiers.
  cues[1] = {1, 2, 5'201'000, 6'000'000, {"Без перевода"}, {}};
  cues[2] = {12, 1, 3'700'000'000, 3'700'500'000, {"a < b"}, {"a < b"}};
  EXPECT_EQ(WebVttText(cues, CueLanguage::Russian),
            "WEBVTT\n"
            "\ncaption-1-1\n00:00:03.150 --> 00:00:05.201\nДобро пожаловать!\nВторая строка\n"
            "\ncaption-1-2\n00:00:05.201 --> 00:00:06.000\nБез перевода\n"
            "\ncaption-12-1\n01:01:40.000 --> 01:01:40.500\na &lt; b\n");
  EXPECT_EQ(WebVttText(cues, CueLanguage::English),
            "WEBVTT\n"
            "\ncaption-1-1\n00:00:03.150 --> 00:00:05.201\nWelcome!\n"
            "\ncaption-12-1\n01:01:40.000 --> 01:01:40.500\na &lt; b\n");
}

}  // namespace
