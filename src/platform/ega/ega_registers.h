#pragma once
// The EGA registers the program programs directly: the sequencer's Map Mask and the
// graphics controller's Set/Reset, Data Rotate, Read Map Select, Mode and Bit Mask.

#include <cstdint>

struct EgaRegisters {
  static constexpr std::uint16_t kSequencerIndexPort = 0x3C4;
  static constexpr std::uint16_t kSequencerDataPort = 0x3C5;
  static constexpr std::uint16_t kGraphicsIndexPort = 0x3CE;
  static constexpr std::uint16_t kGraphicsDataPort = 0x3CF;
  static constexpr std::uint16_t kInputStatusPort = 0x3DA;

  enum SequencerIndex : std::uint8_t { kMapMask = 0b010 };
  enum GraphicsIndex : std::uint8_t {
    kSetReset = 0b0000,
    kEnableSetReset = 0b0001,
    kDataRotate = 0b0011,
    kReadMapSelect = 0b0100,
    kMode = 0b0101,
    kBitMask = 0b1000,
  };
  // Data Rotate bits 3-4: how written data combines with the latches.
  enum class LogicOp : std::uint8_t { Replace = 0b00, And = 0b01, Or = 0b10, Xor = 0b11 };

  std::uint8_t sequencerIndex = 0;
  std::uint8_t graphicsIndex = 0;
  std::uint8_t mapMask = 0x0F;      // planes a CPU write reaches, bit per plane
  std::uint8_t setReset = 0;        // per-plane fill value for write mode 0
  std::uint8_t enableSetReset = 0;  // planes that take setReset instead of the CPU byte
  std::uint8_t dataRotate = 0;      // bits 0-2 rotate count, bits 3-4 LogicOp
  std::uint8_t readMapSelect = 0;   // plane a read mode 0 read returns
  std::uint8_t mode = 0;            // bits 0-1 write mode, bit 3 read mode
  std::uint8_t bitMask = 0xFF;      // bits taken from the new data rather than the latches

  int writeMode() const { return mode & 0b11; }
  LogicOp logicOp() const { return static_cast<LogicOp>((dataRotate >> 3) & 0b11); }
};
