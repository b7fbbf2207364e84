/*
 * Turns port writes into tone events. Writes set the divisor and the port 61h bits, toneChanged
 * works out the frequency from both, and the sinks hear of it only when it differs from the last
 * one reported.
 */
#include "speaker/speaker.h"

#include <algorithm>

#include "bus/bus.h"

void Speaker::attachPorts(PortMap& ports) {
  for (std::uint16_t port : {kChannel2Port, kControlPort, kSystemPort}) ports.attach(port, *this);
}

void Speaker::writePort(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kControlPort:
      // Only channel 2 (bits 7-6 = 10b) reaches the speaker; its access mode is low
      // byte then high byte.
      if ((value >> 6) == 0b10) {
        control_ = value;
        // The next divisor byte is the low one again, even if a pair was left half written.
        expectHighByte_ = false;
      }
      break;
    case kChannel2Port:
      if (expectHighByte_) {
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0x00FF) | value << 8);
      } else {
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
      }
      expectHighByte_ = !expectHighByte_;
      // Waits for the high byte, so a half-written divisor is not reported from here: 0xA9 then
      // 0x04 gives 0x04A9, one event.
      if (!expectHighByte_) toneChanged();
      break;
    case kSystemPort:
      port61_ = value;
      toneChanged();
      break;
    default:
      break;
  }
}

std::uint8_t Speaker::readPort(std::uint16_t port) {
  if (port == kSystemPort) return port61_;
  if (port == kChannel2Port) return static_cast<std::uint8_t>(divisor_);
  return PortMap::kOpenBus;
}

void Speaker::removeSink(AudioSink* sink) {
  std::erase(sinks_, sink);
}

double Speaker::soundingHz() const {
  if ((port61_ & (kGateBit | kDataBit)) != (kGateBit | kDataBit)) return 0;
  // A divisor of 0 counts as 65536.
  return kTimerInputHz / (divisor_ == 0 ? 65536.0 : divisor_);
}

void Speaker::silence() {
  // Gate and divisor stay, so setting the data bit again brings the same tone back.
  port61_ &= static_cast<std::uint8_t>(~kDataBit);
  toneChanged();
}

void Speaker::toneChanged() {
  double hz = soundingHz();
  if (hz == lastHz_) return;
  lastHz_ = hz;
  const std::uint64_t now = bus_.nowUs();
  for (AudioSink* sink : sinks_) sink->tone(now, hz);
}
