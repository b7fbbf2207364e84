/*
 * Reads the time of day the machine's BIOS derives from its tick counter and narrows the four int
 * parts to 16-bit outputs.
 */
#include "dos/dos_clock.h"

#include "bios/bios.h"
#include "machine/machine.h"

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& sec100) {
  int h = 0, m = 0, s = 0, hs = 0;
  pc().bios().timeOfDay(h, m, s, hs);
  hour = static_cast<std::uint16_t>(h);
  minute = static_cast<std::uint16_t>(m);
  second = static_cast<std::uint16_t>(s);
  sec100 = static_cast<std::uint16_t>(hs);
}
