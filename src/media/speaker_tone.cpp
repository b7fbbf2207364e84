#include "media/speaker_tone.h"

#include "machine/machine.h"
#include "speaker/speaker.h"

namespace {

// The music module's timer clock: slightly below the timer's real input clock, so every
// tone sounds a little higher than asked, as it always has.
constexpr double kToneClock = 1190000.0;
constexpr std::uint16_t kLowestFrequency = 19;
constexpr std::uint16_t kLowFrequencyDivisor = 65000;
// Channel 2, low byte then high byte, mode 3 (square wave), binary counting.
constexpr std::uint8_t kChannel2SquareWave = 0b1011'0110;

}  // namespace

std::uint16_t speakerDivisor(std::uint16_t frequency) {
  if (frequency < kLowestFrequency) return kLowFrequencyDivisor;
  return static_cast<std::uint16_t>(kToneClock / frequency);
}

void speakerOn(std::uint16_t frequency) {
  const std::uint16_t divisor = speakerDivisor(frequency);
  Machine& m = pc();
  m.outb(Speaker::kControlPort, kChannel2SquareWave);
  m.outb(Speaker::kChannel2Port, static_cast<std::uint8_t>(divisor & 0xFF));
  m.outb(Speaker::kChannel2Port, static_cast<std::uint8_t>(divisor >> 8));
  m.outb(Speaker::kSystemPort, m.inb(Speaker::kSystemPort) | Speaker::kGateBit | Speaker::kDataBit);
}

void speakerOff() {
  Machine& m = pc();
  m.outb(Speaker::kSystemPort,
         static_cast<std::uint8_t>(m.inb(Speaker::kSystemPort) & ~Speaker::kDataBit));
}
