/*
 * Emulates EGA memory as four bit planes and turns them into rows of colour indices. Port writes
 * only store register values, which cpuRead and cpuWrite consult on each access. A read also fills
 * the latches, and later writes merge them in, so a caller that wants to keep some pixels of a
 * byte must read that offset before writing it. compose resolves the palette and then draws from
 * the planes or from the text screen, depending on the mode. Changes to memory, page, palette or
 * mode call touch; register writes do not, as they alter nothing already drawn.
 */
#include "ega/ega.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "types/fonts.h"

Ega::Ega() {
  text_.clear();
}

// --- CPU access ---

std::uint8_t Ega::cpuRead(std::uint16_t offset) {
  // Every read loads all four latches; read mode 0 returns the plane Read Map Select names.
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  return latches_[regs_.readMapSelect & 0b11];
}

// Uses the latches as the last cpuRead left them, whatever offset that read had; a write does not
// reload them.
void Ega::cpuWrite(std::uint16_t offset, std::uint8_t value) {
  const std::uint8_t mapMask = regs_.mapMask;
  switch (regs_.writeMode()) {
    case 1:
      // Write mode 1 stores the latches as they are: one byte move copies four planes.
      for (int p = 0; p < 4; ++p)
        if (mapMask & (1 << p)) planes_[p][offset] = latches_[p];
      break;
    case 2:
      // Write mode 2: bit p of the CPU byte is the colour for plane p under the bit mask.
      for (int p = 0; p < 4; ++p) {
        if (!(mapMask & (1 << p))) continue;
        // Value 5 gives 0xFF for planes 0 and 2 and 0x00 for planes 1 and 3, so with all planes
        // enabled the pixels under the bit mask become colour 5.
        std::uint8_t data = (value >> p) & 1 ? 0xFF : 0x00;
        planes_[p][offset] =
            static_cast<std::uint8_t>((data & regs_.bitMask) | (latches_[p] & ~regs_.bitMask));
      }
      break;
    default: {
      const int rotate = regs_.dataRotate & 0b111;
      // Rotates right, the bits that fall out coming back at the top: 0x81 rotated by 1 is 0xC0.
      std::uint8_t rotated =
          static_cast<std::uint8_t>((value >> rotate) | (value << ((8 - rotate) & 7)));
      for (int p = 0; p < 4; ++p) {
        if (!(mapMask & (1 << p))) continue;
        std::uint8_t data = rotated;
        // Set/reset replaces the CPU byte for its plane before the logic operation, so the rotated
        // value counts only in planes where it is not enabled.
        if (regs_.enableSetReset & (1 << p)) data = (regs_.setReset >> p) & 1 ? 0xFF : 0x00;
        switch (regs_.logicOp()) {
          case EgaRegisters::LogicOp::And:
            data &= latches_[p];
            break;
          case EgaRegisters::LogicOp::Or:
            data |= latches_[p];
            break;
          case EgaRegisters::LogicOp::Xor:
            data ^= latches_[p];
            break;
          case EgaRegisters::LogicOp::Replace:
            break;
        }
        // Bits outside the mask come from the latch untouched by the logic operation: data 0xFF,
        // mask 0xF0 and latch 0x3C store 0xFC.
        planes_[p][offset] =
            static_cast<std::uint8_t>((data & regs_.bitMask) | (latches_[p] & ~regs_.bitMask));
      }
      break;
    }
  }
  touch();
}

// --- registers ---

void Ega::attachPorts(PortMap& ports) {
  for (std::uint16_t port : {EgaRegisters::kSequencerIndexPort, EgaRegisters::kSequencerDataPort,
                             EgaRegisters::kGraphicsIndexPort, EgaRegisters::kGraphicsDataPort})
    ports.attach(port, *this);
}

// An index write selects the register that later data writes reach, and it stays selected until
// the next index write. Data for a register not handled here is dropped.
void Ega::writePort(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case EgaRegisters::kSequencerIndexPort:
      regs_.sequencerIndex = value;
      break;
    case EgaRegisters::kSequencerDataPort:
      if (regs_.sequencerIndex == EgaRegisters::kMapMask) regs_.mapMask = value & 0x0F;
      break;
    case EgaRegisters::kGraphicsIndexPort:
      regs_.graphicsIndex = value;
      break;
    case EgaRegisters::kGraphicsDataPort:
      switch (regs_.graphicsIndex) {
        case EgaRegisters::kSetReset:
          regs_.setReset = value & 0x0F;
          break;
        case EgaRegisters::kEnableSetReset:
          regs_.enableSetReset = value & 0x0F;
          break;
        case EgaRegisters::kDataRotate:
          regs_.dataRotate = value & 0x1F;
          break;
        case EgaRegisters::kReadMapSelect:
          regs_.readMapSelect = value & 0b11;
          break;
        case EgaRegisters::kMode:
          regs_.mode = value;
          break;
        case EgaRegisters::kBitMask:
          regs_.bitMask = value;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Only the two index registers read back; the data ports answer as an open bus.
std::uint8_t Ega::readPort(std::uint16_t port) {
  switch (port) {
    case EgaRegisters::kSequencerIndexPort:
      return regs_.sequencerIndex;
    case EgaRegisters::kGraphicsIndexPort:
      return regs_.graphicsIndex;
    default:
      return PortMap::kOpenBus;
  }
}

// --- mode, page, palette ---

void Ega::setMode(Mode mode) {
  mode_ = mode;
  for (auto& p : planes_) p.fill(0);
  latches_.fill(0);
  // Registers return to their defaults too, so a program must set its map mask, write mode and bit
  // mask again after a mode change.
  regs_ = EgaRegisters{};
  visiblePage_ = 0;
  palette_ = kDefaultPalette;
  text_.clear();
  touch();
}

void Ega::setVisiblePage(int page) {
  // Only the low bit counts, so page 2 shows page 0.
  visiblePage_ = page & 1;
  touch();
}

void Ega::setPaletteEntry(int index, std::uint8_t egaColor) {
  // The index wraps at 16 and the colour keeps its low six bits.
  palette_[index & 15] = egaColor & 0x3F;
  touch();
}

// --- composition ---

void Ega::compose(Frame& out, bool blinkPhaseOn) const {
  out.changedRows.set();
  // Pixels stay palette indices and the colours travel beside them, so a palette change needs no
  // change to the planes.
  for (int i = 0; i < 16; ++i) out.rgb[i] = egaColorToRgb(palette_[i]);
  if (mode_ == Mode::Graphics640x350) {
    composeGraphics(out);
  } else {
    text_.compose(out, blinkPhaseOn);
  }
}

namespace {

// The eight pixels of a plane byte, most significant bit first, as bit 0 of eight bytes in
// memory order; a plane's bits are then shifted to their place in the colour index.
constexpr std::array<std::uint64_t, 256> kPlaneSpread = [] {
  std::array<std::uint64_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::array<std::uint8_t, 8> pixels{};
    for (int bit = 7; bit >= 0; --bit) pixels[7 - bit] = (byte >> bit) & 1;
    std::uint64_t word = 0;
    // Built from the last pixel down, which leaves the leftmost one in the lowest byte: 0x80
    // becomes 1, and 0x01 becomes 1 shifted left by 56.
    for (int i = 7; i >= 0; --i) word = word << 8 | pixels[i];
    table[byte] = word;
  }
  return table;
}();

}  // namespace

// Writes eight indices for each plane byte, so out must have room for kBytesPerRow * 8 bytes.
void Ega::composeGraphicsRow(int row, std::uint8_t* out) const {
  // The table's lowest byte is the leftmost pixel, which matches memory order only on a
  // little-endian host.
  static_assert(std::endian::native == std::endian::little);
  const int base = kPageOffset[visiblePage_] + row * kBytesPerRow;
  const std::uint8_t* p0 = planes_[0].data() + base;
  const std::uint8_t* p1 = planes_[1].data() + base;
  const std::uint8_t* p2 = planes_[2].data() + base;
  const std::uint8_t* p3 = planes_[3].data() + base;
  for (int i = 0; i < kBytesPerRow; ++i, out += 8) {
    // Each byte of a table word is 0 or 1, so shifts of up to 3 never spill into the next pixel.
    // Plane bytes 0x80, 0, 0x80, 0 give a first pixel of 5 and seven of 0.
    const std::uint64_t eight = kPlaneSpread[p0[i]] | kPlaneSpread[p1[i]] << 1 |
                                kPlaneSpread[p2[i]] << 2 | kPlaneSpread[p3[i]] << 3;
    std::memcpy(out, &eight, sizeof eight);
  }
}

void Ega::composeGraphics(Frame& out) const {
  for (int row = 0; row < kRows; ++row) composeGraphicsRow(row, &out.index[row * Frame::kWidth]);
}
