// The kit's keyboard as characters: an extended key reads as 0 and then its scan code.

#include <gtest/gtest.h>

#include "bios/bios.h"
#include "machine/machine.h"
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

}  // namespace
