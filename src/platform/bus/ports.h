#pragma once
// The PC's I/O ports. Each device attaches itself to the ports it answers; the CPU's IN and
// OUT reach it through the map. A port no device answers reads FFh, as an open bus does,
// and takes writes without effect.

#include <cstdint>
#include <utility>
#include <vector>

class PortDevice {
 public:
  virtual std::uint8_t readPort(std::uint16_t port) = 0;
  virtual void writePort(std::uint16_t port, std::uint8_t value) = 0;

 protected:
  ~PortDevice() = default;
};

class PortMap {
 public:
  static constexpr std::uint8_t kOpenBus = 0xFF;

  // device answers port from now on, in place of one attached there before.
  void attach(std::uint16_t port, PortDevice& device);
  std::uint8_t read(std::uint16_t port);
  void write(std::uint16_t port, std::uint8_t value);

 private:
  PortDevice* deviceAt(std::uint16_t port) const;

  // A dozen ports: a short list is quicker to search than any table.
  std::vector<std::pair<std::uint16_t, PortDevice*>> devices_;
};
