// The kit's basic services: the keyboard as characters (an extended key reads as 0 and then
// its scan code), the delay, and the speaker tone on the PC's timer clock.

#include <gtest/gtest.h>

#include "bios/bios.h"
#include "bus/bus.h"
#include "machine/machine.h"
#include "speaker/speaker.h"
#include "textkit/crt.h"

namespace {

TEST(Crt, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  Machine machine;
  machine.bios().stuffKeyWord(0x5000);  // Down
  machine.bios().stuffKeyWord(0x1E61);  // a
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed()) << "the scan code is still to come";
  EXPECT_EQ(ReadKey(), 0x50);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyPressed());
}

TEST(Crt, DelayWaitsTheMillisecondsOfMachineTime) {
  Machine machine;
  const std::uint64_t start = machine.nowUs();
  Delay(250);
  EXPECT_EQ(machine.nowUs() - start, 250000u);
}

TEST(Crt, SoundDividesTheTimerClockTheSpeakerCountsWith) {
  Machine machine;
  struct Case {
    std::uint16_t hz;
    std::uint16_t divisor;
  };
  // 2299 Hz and 19 Hz sit where a timer clock two counts slower gives a divisor one less.
  for (const Case c : {Case{440, 2711}, Case{2299, 519}, Case{19, 62799}, Case{1, 0xFFFF}}) {
    SCOPED_TRACE(c.hz);
    Sound(c.hz);
    EXPECT_EQ(machine.speaker().divisor(), c.divisor);
    EXPECT_DOUBLE_EQ(machine.speaker().soundingHz(), double{kTimerInputHz} / c.divisor);
  }
  NoSound();
  EXPECT_EQ(machine.speaker().soundingHz(), 0);
}

TEST(Crt, ResetForgetsTheScanCodeOfAHalfReadKey) {
  Machine machine;
  machine.bios().stuffKeyWord(0x4800);  // Up
  EXPECT_EQ(ReadKey(), 0);
  ResetCrt();
  EXPECT_FALSE(KeyPressed());
}

}  // namespace
