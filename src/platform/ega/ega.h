#pragma once
// The EGA card in the two modes the program uses: 640x350 16-colour graphics (mode 10h,
// two pages of four bit planes) and 80x25 colour text (mode 3). The graphics library
// draws into the planes directly through plane(); the program's own copies go through
// the registers and latches with cpuRead/cpuWrite, as on the real card.

#include <array>
#include <cstdint>

#include "bus/ports.h"
#include "ega/ega_registers.h"
#include "ega/frame.h"
#include "ega/text_screen.h"

class Ega final : public PortDevice {
 public:
  static constexpr int kPlaneBytes = 65536;
  static constexpr int kBytesPerRow = 80;
  static constexpr int kRows = 350;
  static constexpr int kPageBytes = kBytesPerRow * kRows;  // 28000
  static constexpr std::uint16_t kPageOffset[2] = {0x0000, 0x8000};
  static constexpr std::uint16_t kPageSegment[2] = {0xA000, 0xA800};

  enum class Mode : std::uint8_t { Text80x25 = 0x03, Graphics640x350 = 0x10 };

  Ega();

  // --- display memory, direct access for the graphics library ---
  std::uint8_t* plane(int p) { return planes_[p].data(); }
  const std::uint8_t* plane(int p) const { return planes_[p].data(); }
  // Every change to page memory, palette, mode or displayed page must be followed by
  // touch(), so the machine knows a new frame is due and that the CPU is at work.
  void touch() { ++generation_; }
  std::uint64_t generation() const { return generation_; }

  // --- CPU access through the registers (offset within segment A000h) ---
  std::uint8_t cpuRead(std::uint16_t offset);
  void cpuWrite(std::uint16_t offset, std::uint8_t value);

  // --- registers through ports 3C4h/3C5h and 3CEh/3CFh ---
  void attachPorts(PortMap& ports);
  void writePort(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t readPort(std::uint16_t port) override;
  EgaRegisters& registers() { return regs_; }
  const EgaRegisters& registers() const { return regs_; }

  // --- mode, displayed page, palette ---
  Mode mode() const { return mode_; }
  // Sets the mode as the BIOS does: clears memory, loads the default palette.
  void setMode(Mode mode);
  int visiblePage() const { return visiblePage_; }
  void setVisiblePage(int page);
  std::uint8_t paletteEntry(int index) const { return palette_[index & 15]; }
  void setPaletteEntry(int index, std::uint8_t egaColor);

  TextScreen& text() { return text_; }
  const TextScreen& text() const { return text_; }

  // The visible picture; blinkPhaseOn selects the half of the text blink cycle.
  void compose(Frame& out, bool blinkPhaseOn) const;
  // Row row (0..349) of the visible graphics page as 640 palette indices.
  void composeGraphicsRow(int row, std::uint8_t* out) const;

  static constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                   56, 57, 58, 59, 60, 61, 62, 63};

 private:
  void composeGraphics(Frame& out) const;

  std::array<std::array<std::uint8_t, kPlaneBytes>, 4> planes_{};
  std::array<std::uint8_t, 4> latches_{};
  EgaRegisters regs_;
  Mode mode_ = Mode::Text80x25;
  int visiblePage_ = 0;
  std::array<std::uint8_t, 16> palette_ = kDefaultPalette;
  TextScreen text_;
  std::uint64_t generation_ = 0;
};
