/*
 * Routes port accesses by a linear search over attached devices. The map holds plain pointers, so
 * a device must outlive its use here.
 */
#include "bus/ports.h"

void PortMap::attach(std::uint16_t port, PortDevice& device) {
  // Replacing in place keeps each port listed once.
  for (auto& [at, attached] : devices_) {
    if (at != port) continue;
    attached = &device;
    return;
  }
  devices_.emplace_back(port, &device);
}

PortDevice* PortMap::deviceAt(std::uint16_t port) const {
  for (const auto& [at, device] : devices_) {
    if (at == port) return device;
  }
  return nullptr;
}

std::uint8_t PortMap::read(std::uint16_t port) {
  PortDevice* device = deviceAt(port);
  return device ? device->readPort(port) : kOpenBus;
}

void PortMap::write(std::uint16_t port, std::uint8_t value) {
  if (PortDevice* device = deviceAt(port)) device->writePort(port, value);
}
