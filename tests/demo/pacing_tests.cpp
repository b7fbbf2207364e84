// Timed waits on the BIOS tick and the viewer's keys through the keyboard hook.

#include <gtest/gtest.h>

#include <cmath>

#include "announce/announcements.h"
#include "bios/bios.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "machine/machine.h"
#include "speaker/speaker.h"
#include "textkit/crt.h"

namespace {

// Each test gets its own Machine, but the settings and the pacing state are global and must be
// reset. The hook is installed last, on the new machine.
class PacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDemoSettings();
    ResetPacing();
    InstallKeyboardHook();
  }
  // Measures a wait in BIOS ticks rather than milliseconds. The unsigned difference stays right
  // even if the counter wraps during the wait.
  std::uint32_t TicksTaken(std::uint16_t ms) {
    const std::uint32_t before = m.tickCountNow();
    TimedWait(ms);
    return m.tickCountNow() - before;
  }
  // Queuing alone does not deliver the key; the safe point does, so its effect can be checked as
  // soon as Type returns.
  void Type(std::uint8_t scan, std::uint8_t ch) {
    m.queueHostEvent({HostEvent::Kind::Key, {scan, ch}});
    m.safePoint();
  }
  Machine m;
};

// The expected count is ms * 18 / 1000 times the factor, cut down to a whole number: 100 ms gives
// 1.8 and so 1 tick, 1000 ms at 1.01 gives 18.18 and so 18, and 6000 ms at 0.25 gives 27.
TEST_F(PacingTest, WaitsTruncateToWholeTicksOfEighteenASecond) {
  struct Case {
    std::uint16_t ms;
    double waitFactor;
    std::uint32_t ticks;
  };
  for (const Case& c : {Case{0, 1.0, 0}, Case{50, 1.0, 0}, Case{100, 1.0, 1}, Case{1000, 1.0, 18},
                        Case{1000, 1.01, 18}, Case{1000, 2.0, 36}, Case{6000, 0.25, 27}}) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms x " << c.waitFactor);
    demo.waitFactor = c.waitFactor;
    EXPECT_EQ(TicksTaken(c.ms), c.ticks);
  }
}

// The factor goes 1, 0.5, 0.25. The step count fits a division by 1.2 with rounding at each press:
// 30, 25, then 20.83, which becomes 21.
TEST_F(PacingTest, PlusTwiceHalvesTwiceAndShortensTheGlides) {
  Type(0x0D, '+');
  Type(0x0D, '+');
  EXPECT_EQ(demo.waitFactor, 0.25);
  EXPECT_EQ(demo.stepCount, 21);
  EXPECT_EQ(m.bios().keysWaiting(), 0);  // the hook took both keys
}

// The host hears of each change of the pace and the sound, to show it to the viewer and to
// carry it into a replay, and can put the settings back.
TEST_F(PacingTest, EveryChangeOfThePaceOrTheSoundIsAnnouncedAndCanBePutBack) {
  struct Heard : AnnouncementListener {
    void settingsChanged(const LectureSettings& settings) override { heard.push_back(settings); }
    std::vector<LectureSettings> heard;
  } listener;
  AddAnnouncementListener(&listener);
  Type(0x0D, '+');
  Type(0x0C, '-');
  Type(0x0C, '-');
  Type(0x39, ' ');
  Type(0x1F, 's');
  EXPECT_EQ(listener.heard,
            (std::vector<LectureSettings>{
                {0.5, 25, true}, {1.0, 30, true}, {2.0, 36, true}, {2.0, 36, false}}));
  RemoveAnnouncementListener(&listener);
  ASSERT_TRUE(ReadLectureSettings().has_value());
  EXPECT_EQ(*ReadLectureSettings(), (LectureSettings{2.0, 36, false}));
  WriteLectureSettings({0.25, 12, true});
  EXPECT_EQ(demo.waitFactor, 0.25);
  EXPECT_EQ(demo.stepCount, 12);
  EXPECT_TRUE(pacing.soundOn);
}

// With a single step there is nothing left to shorten, and the count must not fall to 0. Minus
// goes the other way, from 30 steps to 36.
TEST_F(PacingTest, PlusKeepsOneStepAndMinusDoubles) {
  demo.stepCount = 1;
  Type(0x4E, '+');  // keypad plus gives the same character
  EXPECT_EQ(demo.stepCount, 1);
  ResetDemoSettings();
  Type(0x0C, '-');
  EXPECT_EQ(demo.waitFactor, 2.0);
  EXPECT_EQ(demo.stepCount, 36);
}

// However many times a key is pressed, the next press of the other still undoes one:
// the factor never reaches infinity or zero, and every wait stays a whole number of ticks.
TEST_F(PacingTest, AFloodOfPlusOrMinusLeavesTheOtherKeyItsMeaning) {
  struct Case {
    std::uint8_t flooded, other;
  };
  for (const Case c : {Case{'-', '+'}, Case{'+', '-'}}) {
    SCOPED_TRACE(c.flooded);
    ResetDemoSettings();
    demo.waitFactor = 1.0;
    // 1200 presses are more than a double can follow: unchecked doubling from 1.0 overflows after
    // 1024 and halving reaches zero after 1075. The factor must therefore stop changing somewhere
    // before that.
    for (int i = 0; i < 1200; ++i) Type(0x0C, c.flooded);
    const double flooded = demo.waitFactor;
    EXPECT_TRUE(std::isfinite(flooded) && flooded > 0) << flooded;
    EXPECT_GE(demo.stepCount, 1);
    Type(0x0C, c.other);
    // Exact equality is fair here, because doubling and halving a power of two loses no digits.
    // The wrap to no wait below works out as 18 * 32768 = 589824 = 9 * 65536, whose low 16 bits
    // are zero.
    EXPECT_EQ(demo.waitFactor, c.other == '+' ? flooded / 2 : flooded * 2);
    // 18 ticks times 2^15 or more wraps to no wait at all, as do 18 times almost nothing.
    EXPECT_EQ(TicksTaken(1000), 0u);
    EXPECT_EQ(TicksTaken(0), 0u);
  }
}

TEST_F(PacingTest, SpaceCutsTheLongWaitShortAndTheNextRunsInFull) {
  // Presses space once, when the machine's clock reaches one second. Afterwards the deadline moves
  // to UINT64_MAX, so the listener asks for no further call.
  struct SpaceAt : ClockListener {
    Machine& m;
    bool sent = false;
    explicit SpaceAt(Machine& machine) : m(machine) {}
    std::uint64_t nextDeadlineUs() const override { return sent ? UINT64_MAX : 1'000'000; }
    void timeReached(std::uint64_t now) override {
      if (!sent && now >= 1'000'000) {
        sent = true;
        m.queueHostEvent({HostEvent::Kind::Key, {0x39, ' '}});
      }
    }
  } space(m);
  m.addClockListener(&space);
  WaitLong();
  // The first wait has to end within 0.2 s of the key press at 1 s.
  EXPECT_LT(m.nowUs(), 1'200'000u);
  EXPECT_EQ(pacing.titleCounter, 20);
  const std::uint64_t start = m.nowUs();
  WaitLong();
  // The bound lies a little below 6 s because waits are whole ticks: 108 ticks at about 18.2 a
  // second last some 5.93 s.
  EXPECT_GE(m.nowUs() - start, 5'900'000u);
  // The listener is a local object and the machine outlives it, so it must be taken off before the
  // test returns.
  m.removeClockListener(&space);
}

TEST_F(PacingTest, SKeysToggleTheSoundAndSilenceIt) {
  // The last two codes are the capital and small form of one CP866 letter, 0x50 apart. Each of the
  // four presses flips the flag, so the loop passes through both directions.
  for (std::uint8_t ch :
       {std::uint8_t{'s'}, std::uint8_t{'S'}, std::uint8_t{0x9B}, std::uint8_t{0xEB}}) {
    SCOPED_TRACE(int(ch));
    Sound(440);
    const bool wasOn = pacing.soundOn;
    Type(0x1F, ch);
    EXPECT_EQ(pacing.soundOn, !wasOn);
    if (wasOn) {
      EXPECT_EQ(m.speaker().soundingHz(), 0);
    }
  }
  // With the flag off, SoundIfOn has to end the 440 Hz tone already started, not just decline to
  // start its own.
  pacing.soundOn = false;
  Sound(440);
  SoundIfOn(880);
  EXPECT_EQ(m.speaker().soundingHz(), 0);
  pacing.soundOn = true;
  SoundIfOn(880);
  EXPECT_NEAR(m.speaker().soundingHz(), 880, 1);
}

TEST_F(PacingTest, EscSwitchesToTextModeAndExitsWithZero) {
  // Starting from a graphics mode makes the return to mode 0x03 visible.
  m.bios().setVideoMode(0x10);
  try {
    // The program's end arrives as a MachineHalt exception thrown out of Type, so reaching the
    // next line means the key did nothing.
    Type(0x01, 27);
    FAIL() << "Esc did not end the program";
  } catch (const MachineHalt& halt) {
    EXPECT_EQ(halt.code, 0);
  }
  EXPECT_EQ(m.bios().videoMode(), 0x03);
}

// The hook must take the typed plus and not the word that was already waiting, even though that
// word is first in the buffer.
TEST_F(PacingTest, AKeyAWidgetPlacedIsLeftForTheWidget) {
  m.bios().stuffKeyWord(0x1C0D);
  Type(0x0D, '+');
  EXPECT_EQ(m.bios().keysWaiting(), 1);
  EXPECT_EQ(m.bios().peekKeyWord(), 0x1C0D);
  EXPECT_EQ(demo.waitFactor, 0.5);
}

TEST_F(PacingTest, HaltPutsTheKeyboardVectorBack) {
  // The hooked handler has to be read before the exit procedures run, as they replace it.
  InterruptHandler hooked = m.getIntVec(9);
  m.runExitProcs();
  EXPECT_NE(m.getIntVec(9), hooked);
  // Emptying the buffer first ensures that the one key counted below is the plus typed after the
  // hook is gone.
  m.bios().flushKeys();
  Type(0x0D, '+');
  EXPECT_EQ(m.bios().keysWaiting(), 1);  // the BIOS handler alone keeps the key
}

}  // namespace
