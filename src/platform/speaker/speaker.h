#pragma once
// Timer channel 2 and the speaker gate at port 61h. Each change of the sounding tone
// becomes a timed event for the audio sinks (SDL audio in a window, a WAV file, nothing).

#include <cstdint>
#include <vector>

#include "bus/ports.h"

class Bus;

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // From timeUs on, the speaker sounds a square wave of hz (0: silent).
  virtual void tone(std::uint64_t timeUs, double hz) = 0;
};

class Speaker final : public PortDevice {
 public:
  static constexpr std::uint16_t kChannel2Port = 0x42;
  static constexpr std::uint16_t kControlPort = 0x43;
  static constexpr std::uint16_t kSystemPort = 0x61;
  // Port 61h bits: 0 gates timer channel 2, 1 connects its output to the speaker.
  static constexpr std::uint8_t kGateBit = 0b01;
  static constexpr std::uint8_t kDataBit = 0b10;

  explicit Speaker(Bus& bus) : bus_(bus) {}

  void attachPorts(PortMap& ports);
  void writePort(std::uint16_t port, std::uint8_t value) override;
  // Port 61h and the low byte of the divisor at 42h; the control port 43h is write-only.
  std::uint8_t readPort(std::uint16_t port) override;

  void addSink(AudioSink* sink) { sinks_.push_back(sink); }
  void removeSink(AudioSink* sink);

  std::uint16_t divisor() const { return divisor_; }
  // Frequency now sounding, 0 when silent.
  double soundingHz() const;
  // Switches the speaker off (exit procedures).
  void silence();

 private:
  void toneChanged();

  Bus& bus_;
  std::vector<AudioSink*> sinks_;
  std::uint16_t divisor_ = 0;
  std::uint8_t control_ = 0;
  bool expectHighByte_ = false;
  std::uint8_t port61_ = 0;
  double lastHz_ = 0;
};
