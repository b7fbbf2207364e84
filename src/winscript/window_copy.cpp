#include "winscript/window_copy.h"

#include "ega/ega_registers.h"
#include "machine/machine.h"

namespace {

constexpr std::uint16_t kPage0Segment = 0xA000;
constexpr std::uint16_t kPage1Segment = 0xA800;
constexpr int kBytesPerRow = 80;
constexpr int kRows = 350;
constexpr std::uint8_t kRetraceBit = 0b1000;  // input status bit 3: vertical retrace

struct Page1Origin {
  int col = 0;
  int row = 0;
};
Page1Origin origin;

// Write mode 1 for the copy (all planes enabled), write mode 0 after it.
void SetLatchCopy(bool on) {
  Machine& m = pc();
  m.outb(EgaRegisters::kSequencerIndexPort, EgaRegisters::kMapMask);
  m.outb(EgaRegisters::kSequencerDataPort, 0x0F);
  m.outb(EgaRegisters::kGraphicsIndexPort, EgaRegisters::kMode);
  m.outb(EgaRegisters::kGraphicsDataPort, on ? 1 : 0);
}

bool OnPage(int col, int row) {
  return col >= 0 && col < kBytesPerRow && row >= 0 && row < kRows;
}

// One byte of all four planes; positions off either page are skipped, so a window placed
// partly off the screen never reaches memory outside the two pages.
void CopyByte(std::uint16_t fromSegment, int fromCol, int fromRow, std::uint16_t toSegment,
              int toCol, int toRow) {
  if (!OnPage(fromCol, fromRow) || !OnPage(toCol, toRow)) return;
  Machine& m = pc();
  m.peekb(fromSegment, static_cast<std::uint16_t>(fromRow * kBytesPerRow + fromCol));
  m.pokeb(toSegment, static_cast<std::uint16_t>(toRow * kBytesPerRow + toCol), 0);
}

}  // namespace

void WaitRetrace() {
  Machine& m = pc();
  while (!(m.inb(EgaRegisters::kInputStatusPort) & kRetraceBit)) {
  }
  while (m.inb(EgaRegisters::kInputStatusPort) & kRetraceBit) {
  }
}

void ResetWindowCopy() {
  origin = Page1Origin{};
}

void SetPage1Origin(int x, int y) {
  origin = {x / 8, y};
}

void SaveBlockToPage1(int col, int row, int byteWidth, int lastRow) {
  Machine& m = pc();
  SetLatchCopy(true);
  WaitRetrace();
  for (int r = 0; r <= lastRow; ++r) {
    m.disableInterrupts();
    for (int c = 0; c < byteWidth; ++c)
      CopyByte(kPage0Segment, col + c, row + r, kPage1Segment, origin.col + c, origin.row + r);
    m.enableInterrupts();
  }
  SetLatchCopy(false);
}

void RestoreBlockFromPage1(int col, int row, int byteColumns, int lastRow) {
  Machine& m = pc();
  SetLatchCopy(true);
  WaitRetrace();
  for (int c = 0; c < byteColumns; ++c) {
    m.disableInterrupts();
    for (int r = 0; r <= lastRow; ++r)
      CopyByte(kPage1Segment, origin.col + c, origin.row + r, kPage0Segment, col + c, row + r);
    m.enableInterrupts();
  }
  SetLatchCopy(false);
}
