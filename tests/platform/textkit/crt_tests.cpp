// The text kit's basic services: the speaker tone on the PC's timer clock and the keyboard
// read as characters.

#include <gtest/gtest.h>

#include "bios/bios.h"
#include "bus/bus.h"
#include "machine/machine.h"
#include "speaker/speaker.h"
#include "textkit/crt.h"

namespace {

class CrtTest : public ::testing::Test {
 protected:
  void SetUp() override { CrtReset(); }
  Machine machine;
};

TEST_F(CrtTest, SoundDividesTheTimerClockTheSpeakerCountsWith) {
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

TEST_F(CrtTest, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  machine.bios().stuffKeyWord(0x4800);  // Up
  machine.bios().stuffKeyWord(0x1E61);  // a
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0x48);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyPressed());
}

TEST_F(CrtTest, ResetForgetsTheScanCodeOfAHalfReadKey) {
  machine.bios().stuffKeyWord(0x5000);  // Down
  EXPECT_EQ(ReadKey(), 0);
  CrtReset();
  EXPECT_FALSE(KeyPressed());
}

}  // namespace
