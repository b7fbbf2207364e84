#pragma once
// The keyboard controller: the host's keystroke waits in its output port (60h) until the
// INT 9 handler reads it; the BIOS's part of the handler then takes it into the keyboard
// buffer.

#include <cstdint>
#include <optional>

#include "bus/ports.h"

// A keystroke as the keyboard controller hands it to the BIOS: scan code and character.
struct KeyStroke {
  std::uint8_t scan = 0;
  std::uint8_t ch = 0;
  std::uint16_t word() const { return static_cast<std::uint16_t>(scan << 8 | ch); }
};

class Keyboard final : public PortDevice {
 public:
  static constexpr std::uint16_t kDataPort = 0x60;

  // A key arrives from the host; it replaces one not yet taken.
  void latch(KeyStroke key);
  void attachPorts(PortMap& ports) { ports.attach(kDataPort, *this); }
  // Port 60h: the scan code of the last key, taken or not.
  std::uint8_t readPort(std::uint16_t /*port*/) override { return key_.scan; }
  void writePort(std::uint16_t /*port*/, std::uint8_t /*value*/) override {}
  // The waiting keystroke, once; none when the last one was taken already.
  std::optional<KeyStroke> take();

 private:
  KeyStroke key_;
  bool full_ = false;
};
