/*
 * Plays tones through the machine's ports and splits BIOS key words into characters. pendingScan
 * carries an extended key's second half from one ReadKey to the next, and KeyPressed counts it as
 * waiting.
 */
#include "textkit/crt.h"

#include <algorithm>

#include "bios/bios.h"
#include "bus/bus.h"
#include "machine/machine.h"
#include "speaker/speaker.h"

namespace {
// Scan code of an extended key whose 0 has been returned already.
std::uint8_t pendingScan = 0;
}  // namespace

void Delay(std::uint16_t ms) {
  pc().delayMs(ms);
}

void Sound(std::uint16_t hz) {
  if (hz == 0) return;
  // For very low hz the quotient exceeds 16 bits; without the cap the cast would wrap it to a
  // wrong, higher tone.
  const auto divisor = static_cast<std::uint16_t>(std::min(kTimerInputHz / hz, 0xFFFFu));
  Machine& m = pc();
  // Must come first: it makes the next byte the low one.
  m.outb(Speaker::kControlPort, 0xB6);
  m.outb(Speaker::kChannel2Port, static_cast<std::uint8_t>(divisor & 0xFF));
  m.outb(Speaker::kChannel2Port, static_cast<std::uint8_t>(divisor >> 8));
  m.outb(Speaker::kSystemPort, m.inb(Speaker::kSystemPort) | Speaker::kGateBit | Speaker::kDataBit);
}

void NoSound() {
  Machine& m = pc();
  m.outb(Speaker::kSystemPort,
         m.inb(Speaker::kSystemPort) & ~(Speaker::kGateBit | Speaker::kDataBit));
}

bool KeyPressed() {
  return pendingScan != 0 || pc().bios().keyWaiting();
}

std::uint8_t ReadKey() {
  if (pendingScan != 0) {
    std::uint8_t scan = pendingScan;
    pendingScan = 0;
    return scan;
  }
  const std::uint16_t word = pc().bios().readKeyWord();
  const auto ch = static_cast<std::uint8_t>(word & 0xFF);
  // A word of 0x3B00 returns 0 now and 0x3B at the next call.
  if (ch == 0) pendingScan = static_cast<std::uint8_t>(word >> 8);
  return ch;
}

void ResetCrt() {
  pendingScan = 0;
}
