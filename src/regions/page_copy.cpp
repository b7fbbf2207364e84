/*
 * Copies a page one address at a time, with the EGA in write mode 1 for the loop and back in mode
 * 0 afterwards.
 */
#include "regions/page_copy.h"

#include <cstdint>

#include "ega/ega_registers.h"
#include "machine/machine.h"

namespace {

constexpr std::uint16_t kPageBytes = 80 * 350;
constexpr std::uint16_t kPage0Segment = 0xA000;
constexpr std::uint16_t kPage1Segment = 0xA800;

void SetWriteModeRegister(std::uint8_t mode) {
  pc().outb(EgaRegisters::kGraphicsIndexPort, EgaRegisters::kMode);
  pc().outb(EgaRegisters::kGraphicsDataPort, mode);
}

void CopyPage(std::uint16_t fromSegment, std::uint16_t toSegment) {
  Machine& m = pc();
  SetWriteModeRegister(1);
  for (std::uint16_t offset = 0; offset < kPageBytes; ++offset) {
    // The read fills the latches that the write then stores; in write mode 1 the byte passed by
    // the CPU is ignored.
    m.pokeb(toSegment, offset, m.peekb(fromSegment, offset));
  }
  SetWriteModeRegister(0);
}

}  // namespace

void CopyPage0ToPage1() {
  CopyPage(kPage0Segment, kPage1Segment);
}
void CopyPage1ToPage0() {
  CopyPage(kPage1Segment, kPage0Segment);
}
