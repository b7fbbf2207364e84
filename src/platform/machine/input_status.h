#pragma once
// The display's input status register at 3DAh, whose bit 3 is on during vertical retrace.
// Reading it is a wait point: a read that sees the same state as the one before is a
// busy-wait poll and moves the clock on to the next change of the bit; once there, it sees
// the bit change, however late the host woke the program.

#include <cstdint>

#include "bus/ports.h"
#include "ega/ega_registers.h"

class Bus;
class MachineClock;

class InputStatusPort final : public PortDevice {
 public:
  // Bit 3: vertical retrace; bit 0: the display is not drawing (on in any retrace).
  static constexpr std::uint8_t kRetraceBits = 0b0000'1001;

  InputStatusPort(Bus& bus, const MachineClock& clock) : bus_(bus), clock_(clock) {}
  void attachPorts(PortMap& ports) { ports.attach(EgaRegisters::kInputStatusPort, *this); }

  std::uint8_t readPort(std::uint16_t port) override;
  void writePort(std::uint16_t /*port*/, std::uint8_t /*value*/) override {}

 private:
  Bus& bus_;
  const MachineClock& clock_;
  bool lastRetraceState_ = false;
};
