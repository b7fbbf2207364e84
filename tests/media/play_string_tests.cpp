// The play-string interpreter heard through the speaker: every row is a play string and
// the tones it sounds, as the frequencies the interpreter programs (0 for silence) and
// how long each lasts. The speaker reports a change of tone only, so notes of the same
// pitch that follow each other without a break are heard as one tone.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bus/bus.h"
#include "machine/machine.h"
#include "media/play_string.h"
#include "media/speaker_tone.h"
#include "speaker/speaker.h"

namespace {

struct Tone {
  int hz;  // as programmed; 0 silent
  int ms;
};

// What the speaker sounded: the divisor of channel 2 (0 silent) and for how long.
struct Heard {
  int divisor;
  int ms;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << "{divisor " << h.divisor << ", " << h.ms << " ms}";
}

struct Case {
  const char* playString;
  std::vector<Tone> tones;
};

// The divisor the speaker was given, from the frequency it reports.
int DivisorOf(double soundingHz) {
  return static_cast<int>(kTimerInputHz / soundingHz + 0.5);
}

class ToneLog : public AudioSink {
 public:
  void tone(std::uint64_t timeUs, double hz) override { changes.push_back({timeUs, hz}); }
  struct Change {
    std::uint64_t timeUs;
    double hz;
  };
  std::vector<Change> changes;
};

class PlayString : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.speaker().addSink(&log);
    resetPlayState();
  }
  void TearDown() override { machine.speaker().removeSink(&log); }

  // What is heard from the start of the play to its end; tones of no length are not heard.
  std::vector<Heard> Play(const std::string& s) {
    log.changes.clear();
    const std::uint64_t start = machine.nowUs();
    playString(s);
    const std::uint64_t end = machine.nowUs();
    std::vector<Heard> heard;
    double hz = 0;
    std::uint64_t since = start;
    auto close = [&](std::uint64_t until) {
      const int ms = static_cast<int>((until - since) / 1000);
      if (ms > 0) heard.push_back({hz == 0 ? 0 : DivisorOf(hz), ms});
      since = until;
    };
    for (const ToneLog::Change& c : log.changes) {
      close(c.timeUs);
      hz = c.hz;
    }
    close(end);
    return heard;
  }

  static std::vector<Heard> AsDivisors(const std::vector<Tone>& tones) {
    std::vector<Heard> out;
    for (const Tone& t : tones)  // the divisors the expected frequencies give
      out.push_back({t.hz == 0 ? 0 : speakerDivisor(static_cast<std::uint16_t>(t.hz)), t.ms});
    return out;
  }

  Machine machine;
  ToneLog log;
};

const std::vector<Case> kCases = {
    // The melody of the music editor: eighths 300 ms x 7/8, the quarter 525, sixteenths 131.
    {"O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8",
     {{329, 262},
      {261, 262},
      {329, 262},
      {261, 262},
      {349, 262},
      {329, 262},
      {293, 525},
      {196, 3 * 262},
      {220, 131},
      {246, 131},
      {261, 3 * 262}}},
    // A whole note at tempo 100 is 2400 ms, normally held 7/8 of it.
    {"A", {{220, 2100}}},
    {"a", {{220, 2100}}},
    // Sharp and flat move by half the step to the next table entry.
    {"C#", {{138, 2100}}},
    {"D-", {{137, 2100}}},
    {"C-", {{122, 2100}}},
    // B's next step is the C above: 246.94 + (261.62 - 246.94) / 2.
    {"B#", {{254, 2100}}},
    {"B-", {{239, 2100}}},
    // Numbers are taken modulo 256: tempo 300 is 44, length 260 is 4.
    {"T300 A", {{220, 4772}}},
    {"L260 A", {{220, 525}}},
    {"A260", {{220, 525}}},
    {"O257 A", {{220, 2100}}},
    // Octaves 0 to 6; any larger one sounds as octave 1; < and > stop at 0 and 6.
    {"O0 A", {{110, 2100}}},
    {"O6 A", {{7040, 2100}}},
    {"O9 C", {{130, 2100}}},
    {"O6 > A", {{7040, 2100}}},
    {"O0 < A", {{110, 2100}}},
    {"O7 > A", {{220, 2100}}},
    {"O7 < A", {{7040, 2100}}},
    {"A > A < A", {{220, 2100}, {440, 2100}, {220, 2100}}},
    // One factor 1.5 for a run of dots.
    {"A.", {{220, 3150}}},
    {"A..B", {{220, 3150}, {246, 2100}}},
    {"A.B", {{220, 3150}, {246, 2100}}},
    {"L4 A. B", {{220, 787}, {246, 525}}},
    // Articulation: legato full length, staccato 3/4, for the pending note only.
    {"ML A", {{220, 2400}}},
    {"MS A", {{220, 1800}}},
    {"MN A", {{220, 2100}}},
    {"MX A", {{220, 2100}}},
    {"A MS B", {{220, 1800}, {246, 2100}}},
    // A pause takes length and articulation like a note; its sharp leaves it silent.
    {"P4", {{0, 525}}},
    {"A P4 A", {{220, 2100}, {0, 525}, {220, 2100}}},
    {"P#4", {{0, 525}}},
    // Digits, "#", "-", ".", "L", "M" and "Z" act on the note still pending.
    {"A L4 B", {{220, 525}, {246, 525}}},
    {"A4 B", {{220, 525}, {246, 2100}}},
    // M takes the B as its own, yet marks the note before as pending again.
    {"C O2 MB", {{130, 2100}, {261, 2100}}},
    // Z sounds a frequency for a time and goes on until the next sound; without a time
    // the character after it is dropped and the speaker goes off at once.
    {"Z440,200", {{440, 200}}},
    {"Z440,100 C", {{440, 100}, {130, 2100}}},
    {"A Z440,100", {{440, 100}, {220, 2100}}},
    {"Z440X A", {{220, 2100}}},
    {"Z440", {}},
    // The character Z drops after it counts: a dropped A marks the pause as pending.
    {"Z440A", {{0, 2100}}},
    // Below 19 Hz, 0 Hz too, the divisor is 65000.
    {"Z10,100", {{10, 100}}},
    {"Z0,100", {{18, 100}}},
    {"Z32767,50", {{32767, 50}}},
    // A number above 32767 stops playing with the speaker off; the note still pending is
    // not sounded.
    {"A B 40000 C", {{220, 2100}}},
    {"Z40000,100 A", {}},
    {"A 00000000004 B", {{220, 525}, {246, 2100}}},
    // A command without its number stops playing like a number that does not convert.
    {"A L B", {}},
    {"A T", {{220, 2100}}},
    {"Z,100 A", {}},
    {"Z440, A", {}},
    // A length or tempo of 0 gives notes that take no time and sound nothing.
    {"L0 A", {}},
    {"T0 A B", {}},
    {"T256 A", {}},
    {"L0 A4", {{220, 525}}},
    // Longer than the 65535 ms of one delay: a whole note at tempo 1 is held 210 s.
    {"T1 A", {{220, 210000}}},
    {"T4 MLA.", {{220, 90000}}},
    // Unknown characters are skipped; blanks only play nothing.
    {"A X B", {{220, 2100}, {246, 2100}}},
    {"   ", {}},
    {"", {}},
    {"#.-", {}},
};

TEST_F(PlayString, SoundsTheTonesOfEachString) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("play string \"") + c.playString + "\"");
    EXPECT_EQ(Play(c.playString), AsDivisors(c.tones));
    EXPECT_EQ(machine.speaker().soundingHz(), 0) << "the speaker is left on";
  }
}

TEST_F(PlayString, CountsTheMelodysFifteenNotesAndKeepsTheSettingsOfTheString) {
  playString("O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8");
  EXPECT_EQ(playState.notesSeen, 15);
  EXPECT_EQ(playState.octave, 2);
  EXPECT_FALSE(playState.pending);
  playString("T300");
  EXPECT_EQ(playState.tempo, 44);
  EXPECT_EQ(playState.notesSeen, 0);
}

TEST_F(PlayString, NothingOfThePreviousStringCarriesOver) {
  playString("O4 L8 T200 MS");
  EXPECT_EQ(Play("A"), AsDivisors({{220, 2100}}));
}

TEST_F(PlayString, TheCallersStringIsNotChanged) {
  const std::string s = "a b c";
  playString(s);
  EXPECT_EQ(s, "a b c");
}

TEST_F(PlayString, StartUpSilencesTheSpeaker) {
  speakerOn(440);
  playState.octave = 5;
  initMusic();
  EXPECT_EQ(machine.speaker().soundingHz(), 0);
  EXPECT_EQ(playState.octave, 1);
}

struct DivisorCase {
  std::uint16_t hz;
  std::uint16_t divisor;
};

TEST(SpeakerTone, ProgramsChannel2WithTheMusicConstant) {
  const DivisorCase cases[] = {{220, 5409}, {138, 8623}, {1000, 1190}, {19, 62631},
                               {18, 65000}, {1, 65000},  {0, 65000},   {65535, 18}};
  Machine machine;
  for (const DivisorCase& c : cases) {
    SCOPED_TRACE(c.hz);
    EXPECT_EQ(speakerDivisor(c.hz), c.divisor);
    speakerOn(c.hz);
    EXPECT_EQ(machine.speaker().divisor(), c.divisor);
    EXPECT_EQ(machine.inb(Speaker::kSystemPort) & 0b11, 0b11);
  }
}

TEST(SpeakerTone, OffClearsTheDataBitAndKeepsTheGate) {
  Machine machine;
  speakerOn(440);
  speakerOff();
  EXPECT_EQ(machine.inb(Speaker::kSystemPort) & 0b11, Speaker::kGateBit);
  EXPECT_EQ(machine.speaker().soundingHz(), 0);
}

}  // namespace
