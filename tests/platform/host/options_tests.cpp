// The host's command line: host options taken out, the program's arguments kept exactly,
// malformed host options refused with a reason.

#include <gtest/gtest.h>

#include "host/options.h"

namespace {

// Moments in these tests may name scenes 1 to 25: scene:25 is accepted below, scene:0 and scene:26
// are refused.
constexpr int kScenes = 25;  // the lecture's, as the program tells the host

// A whole command line and what must be left of it for the program.
struct ProgramArgsCase {
  std::vector<std::string> args;
  std::vector<std::string> programArgs;
};

TEST(HostOptions, HostOptionsAreRemovedAndProgramArgumentsKeptInOrder) {
  // One leading dash leaves an argument to the program, so "-5" and "-" stay, while the "--"
  // options go. Blanks and an empty argument must come through unchanged, as judging them is the
  // program's business.
  const ProgramArgsCase cases[] = {
      {{}, {}},
      {{"/?"}, {"/?"}},
      {{"--headless", "15", "7"}, {"15", "7"}},
      {{"60", "--headless", "xyz"}, {"60", "xyz"}},
      {{"--record=a.gif", "-5", "--mute", "abc"}, {"-5", "abc"}},
      {{"-", "+", " 30 ", ""}, {"-", "+", " 30 ", ""}},
  };
  for (const ProgramArgsCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // New for each case, so arguments kept from an earlier line cannot hide a mistake.
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(c.args, kScenes, options, error)) << error;
    EXPECT_EQ(options.programArgs, c.programArgs);
  }
}

TEST(HostOptions, ValuesOfEachOption) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostOptions(
      {"--realtime", "--record=run.gif", "--audio=run.wav", "--subtitles=captions/run", "--seed=42",
       "--drive=C:/tmp/dosroot", "--time-limit=90.5", "--mute", "--screenshot=1.25:one.png",
       "--screenshot=scene:7:seven.png", "--screenshot=scene:3+0.5:three.png", "--window=1000x700"},
      kScenes, o, error))
      << error;
  // No --headless is given here. The other options on this line bring the headless host, since a
  // line without host options gives the window (see the defaults below).
  EXPECT_EQ(o.host, HostKind::Headless);
  EXPECT_TRUE(o.realtime);
  EXPECT_TRUE(o.mute);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.recordPaths, (std::vector<std::string>{"run.gif"}));
  EXPECT_EQ(o.audioPath, "run.wav");
  EXPECT_EQ(o.subtitlesPrefix, "captions/run");
  EXPECT_EQ(o.seed, 42u);
  // The "C:" in front only names the drive and is taken off; what follows it is the host's path.
  EXPECT_EQ(o.driveCPath, "/tmp/dosroot");
  // Times are kept in whole microseconds: 90.5 s is 90,500,000.
  EXPECT_EQ(o.timeLimitUs, 90'500'000u);
  ASSERT_EQ(o.screenshots.size(), 3u);
  // Scene 0 means that no scene was named and the offset is the plain time given, here 1.25 s. It
  // cannot be confused with a real scene, as scene:0 is refused.
  EXPECT_EQ(o.screenshots[0].when.scene, 0);
  EXPECT_EQ(o.screenshots[0].when.offsetUs, 1'250'000u);
  EXPECT_EQ(o.screenshots[0].path, "one.png");
  EXPECT_EQ(o.screenshots[1].when.scene, 7);
  EXPECT_EQ(o.screenshots[1].when.offsetUs, 0u);
  EXPECT_EQ(o.screenshots[1].path, "seven.png");
  // "scene:3+0.5" splits at the plus sign into scene 3 and an offset of half a second from it.
  EXPECT_EQ(o.screenshots[2].when.scene, 3);
  EXPECT_EQ(o.screenshots[2].when.offsetUs, 500'000u);
  // Asserted, not expected, because the next lines dereference the optional.
  ASSERT_TRUE(o.windowSize.has_value());
  EXPECT_EQ(o.windowSize->width, 1000);
  EXPECT_EQ(o.windowSize->height, 700);
  EXPECT_TRUE(o.programArgs.empty());
}

TEST(HostOptions, DefaultsAreTheWindowHostWithoutRecordings) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostOptions({"30"}, kScenes, o, error));
  EXPECT_EQ(o.host, HostKind::Window);
  EXPECT_FALSE(o.realtime);
  // An option that was not given stays unset, which keeps it apart from a given value such as a
  // seed of 0.
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.timeLimitUs.has_value());
  EXPECT_TRUE(o.recordPaths.empty());
  EXPECT_TRUE(o.subtitlesPrefix.empty());
  EXPECT_TRUE(o.presses.empty());
  EXPECT_FALSE(o.windowSize.has_value());
}

// The kind of each recording follows its extension, checked with the other outputs before
// the run (an unknown kind ends the run with 73 there); a file named twice is refused.
TEST(HostOptions, RecordingsRepeatInTheirOrderAndNoFileTwice) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostOptions(
      {"--record=a.mp4", "--record=b.webm", "--record=c.html", "--record=d.gif", "--record=e.png"},
      kScenes, o, error))
      << error;
  EXPECT_EQ(o.recordPaths,
            (std::vector<std::string>{"a.mp4", "b.webm", "c.html", "d.gif", "e.png"}));
  // The check compares paths across the whole line, so repeating the option is fine but repeating
  // its file is not.
  EXPECT_FALSE(ParseHostOptions({"--record=a.mp4", "--record=a.mp4"}, kScenes, o, error));
  EXPECT_NE(error.find("--record=a.mp4: the file is named twice"), std::string::npos) << error;
}

TEST(HostOptions, PressesKeepTheirKeyAndMoment) {
  HostOptions o;
  std::string error;
  // In "@@2" the first "@" is the key and the second the separator, so the text cannot simply be
  // cut at the first "@". "--press=@1" has no key left and is refused in the table of bad cases.
  ASSERT_TRUE(ParseHostOptions({"--press=+@0.5", "--press=Esc@scene:25", "--press=@@2",
                                "--press=Ы@scene:1+3", "--press=PrtSc@4"},
                               kScenes, o, error))
      << error;
  ASSERT_EQ(o.presses.size(), 5u);
  // A key word holds the scan code in the high byte and the character in the low one: 0x0D is the
  // key with "=" and "+", 0x2B is "+".
  EXPECT_EQ(o.presses[0].event.key.word(), 0x0D2B);
  EXPECT_EQ(o.presses[0].when.offsetUs, 500'000u);
  EXPECT_EQ(o.presses[1].event.key.word(), 0x011B);
  EXPECT_EQ(o.presses[1].when.scene, 25);
  EXPECT_EQ(o.presses[2].event.key.word(), 0x0340);  // "@" is Shift+2
  EXPECT_EQ(o.presses[2].when.offsetUs, 2'000'000u);
  // The character is in code page 866, where "Ы" is 0x9B; 0x1F is the scan code of the S key, on
  // which the Russian layout has that letter.
  EXPECT_EQ(o.presses[3].event.key.word(), 0x1F9B);
  EXPECT_EQ(o.presses[3].when.scene, 1);
  EXPECT_EQ(o.presses[3].when.offsetUs, 3'000'000u);
  // Print Screen has no key word to compare; it arrives as an event of its own kind.
  EXPECT_EQ(o.presses[4].event.kind, HostEvent::Kind::PrintScreen);
}

TEST(HostOptions, TheStartMomentAndTheHostOptionsAsGiven) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(
      ParseHostOptions({"--start=scene:12+2.5", "7", "--fullscreen", "--mute"}, kScenes, o, error))
      << error;
  ASSERT_TRUE(o.start.has_value());
  EXPECT_EQ(o.start->scene, 12);
  EXPECT_EQ(o.start->offsetUs, 2'500'000u);
  // The text is kept as typed beside the parsed moment.
  EXPECT_EQ(o.startText, "scene:12+2.5");
  EXPECT_TRUE(o.fullscreen);
  // The counterpart of programArgs: the host options alone, in their order and unparsed, without
  // the "7" that stood between them.
  EXPECT_EQ(o.hostArgs,
            (std::vector<std::string>{"--start=scene:12+2.5", "--fullscreen", "--mute"}));
  // The same object is parsed into again, so the scene must go back from 12 to 0 and nothing of
  // the earlier start may remain.
  ASSERT_TRUE(ParseHostOptions({"--start=95.5"}, kScenes, o, error)) << error;
  EXPECT_EQ(o.start->scene, 0);
  EXPECT_EQ(o.start->offsetUs, 95'500'000u);
  // Digits may be missing on one side of the point, as here and in "3." below, but not on both:
  // "." alone is refused.
  ASSERT_TRUE(ParseHostOptions({"--start=.25"}, kScenes, o, error)) << error;
  EXPECT_EQ(o.start->offsetUs, 250'000u);
  ASSERT_TRUE(ParseHostOptions({"--start=3."}, kScenes, o, error)) << error;
  EXPECT_EQ(o.start->offsetUs, 3'000'000u);
}

// One bad argument and a piece of the message it must produce; the full wording is not fixed here.
struct BadCase {
  std::string arg;
  std::string reasonPart;
};

TEST(HostOptions, MalformedHostOptionsAreRefusedWithAReason) {
  // Many cases sit just past a limit: scene 26 of 25, a seed of 4294967296, which is one more than
  // 32 bits hold, and windows of 319, 239 and 16385 pixels. Others leave out one half of a pair,
  // such as a file, a key, a path after "C:" or an offset after the plus sign.
  const BadCase cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"--", "unknown option"},
      {"--headless=yes", "takes no value"},
      {"--record", "needs a value"},
      {"--record=", "needs a value"},
      {"--subtitles", "needs a value"},
      {"--subtitles=", "needs a value"},
      {"--screenshot=1.0", "WHEN:FILE"},
      {"--screenshot=1.0:", "WHEN:FILE"},
      {"--screenshot=soon:a.png", "WHEN is"},
      {"--screenshot=scene:26:a.png", "WHEN is"},
      {"--screenshot=scene:0:a.png", "WHEN is"},
      {"--screenshot=-1:a.png", "WHEN is"},
      {"--screenshot=inf:a.png", "WHEN is"},
      {"--press=+", "KEY@WHEN"},
      {"--press=@1", "KEY@WHEN"},
      {"--press=Escape@1", "unknown key"},
      {"--press=ab@1", "unknown key"},
      {"--press=+@scene:x", "WHEN is"},
      {"--press=+@scene:3+", "WHEN is"},
      {"--seed=-1", "number"},
      {"--seed=4294967296", "number"},
      {"--seed=12ab", "number"},
      {"--drive=/tmp", "C:PATH"},
      {"--drive=A:/tmp", "C:PATH"},
      {"--drive=C:", "C:PATH"},
      {"--time-limit=0", "positive"},
      {"--time-limit=ten", "positive"},
      {"--start", "needs a value"},
      {"--start=later", "WHEN is"},
      {"--start=scene:26", "WHEN is"},
      {"--start=scene:3+-1", "WHEN is"},
      // Seconds are plain decimals: no sign, exponent, blank, hexadecimal or bare point.
      {"--start=+5", "WHEN is"},
      {"--start=1e3", "WHEN is"},
      {"--start= 5", "WHEN is"},
      {"--start=0x10", "WHEN is"},
      {"--start=.", "WHEN is"},
      {"--start=1.2.3", "WHEN is"},
      {"--start=99999999", "WHEN is"},
      {"--fullscreen=1", "takes no value"},
      {"--window", "needs a value"},
      {"--window=960", "WIDTHxHEIGHT"},
      {"--window=960x", "WIDTHxHEIGHT"},
      {"--window=x720", "WIDTHxHEIGHT"},
      {"--window=960X720", "WIDTHxHEIGHT"},
      {"--window=-960x720", "320x240 at least"},
      {"--window=319x240", "320x240 at least"},
      {"--window=320x239", "320x240 at least"},
      {"--window=16385x720", "16384 pixels at most"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.arg);
    HostOptions options;
    std::string error;
    // The bad argument stands between two good program arguments, so neither its place nor its
    // neighbours may save it.
    EXPECT_FALSE(ParseHostOptions({"30", c.arg, "500"}, kScenes, options, error));
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
  }
}

// The scenes a moment may name are the lecture's, and the messages say how many.
TEST(HostOptions, MomentsNameTheScenesOfTheLecture) {
  HostOptions o;
  std::string error;
  EXPECT_TRUE(ParseHostOptions({"--start=scene:3", "--press=Esc@scene:3+1"}, 3, o, error)) << error;
  // Scene 4 would pass with kScenes; it fails here because the limit is the count handed in, 3.
  EXPECT_FALSE(ParseHostOptions({"--start=scene:4"}, 3, o, error));
  EXPECT_NE(error.find("N from 1 to 3"), std::string::npos) << error;
  // With no scenes at all even the first one cannot be named.
  EXPECT_FALSE(ParseHostOptions({"--screenshot=scene:1:a.png"}, 0, o, error));
  EXPECT_NE(HostUsage(3).find("scene N of 3 starts"), std::string::npos);
}

TEST(HostOptions, HelpNamesEveryOption) {
  const std::string usage = HostUsage(kScenes);
  // Besides the options the list holds the keys of the window. The blanks in " M " keep the letter
  // from being found inside a word.
  for (const char* name :
       {"--headless",    "--realtime", "--record=", "--audio=",     "--subtitles=",
        "--screenshot=", "--press=",   "--seed=",   "--drive=",     "--time-limit=",
        "--mute",        "--help",     "--start=",  "--fullscreen", "--window=",
        "PgDn",          "PgUp",       "Home",      "Pause",        "F12",
        "F1 or ?",       " M "}) {
    SCOPED_TRACE(name);
    EXPECT_NE(usage.find(name), std::string::npos);
  }
}

}  // namespace
