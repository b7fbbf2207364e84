#pragma once
// The speaker through the host's sound device: tone events from the program, stamped with
// the real clock, are played back a short latency later by the device's callback thread,
// so tones keep their lengths however the program's thread is scheduled. The device is
// looked for on a thread of its own, so the search never holds the first picture up; tones
// before it answers are silent, and without a sound device all of them, which standard
// error says once: "no sound device: playing silently". Muted, the device plays silence
// and its stream goes on.

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "host/square_wave.h"
#include "speaker/speaker.h"

class SdlAudio : public AudioSink {
 public:
  // Samples between a tone event and its sound: the device's buffer and some margin.
  static constexpr int kBufferSamples = 1024;
  static constexpr std::int64_t kLatencySamples = 2 * kBufferSamples;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound device and starts playing silence; false when there is none (said
  // on standard error).
  bool open();
  // The same, in the background; call once, after the video system has started.
  void openInBackground();
  // A paused device plays nothing and its stream stands still, as the machine's clock does.
  // Paused and resumed on one thread.
  void setPaused(bool paused);
  void setMuted(bool muted);
  // Whether a sound device plays (false before it answered and without one).
  bool playing() const;
  void tone(std::uint64_t timeUs, double hz) override;

 private:
  struct ToneChange {
    std::int64_t sample;  // position in the device's stream
    double hz;
  };

  // The device, quietly: 0 when there is none.
  std::uint32_t openDevice();
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void fill(std::int16_t* out, std::int64_t count);

  std::thread opener_;
  bool audioStarted_ = false;
  std::uint32_t held_ = 0;    // the device whose lock setPaused holds
  mutable std::mutex mutex_;  // guards what follows; shared with the callback and opening threads
  std::uint32_t device_ = 0;
  bool paused_ = false;
  bool muted_ = false;
  std::deque<ToneChange> changes_;
  SquareWave wave_;
  std::int64_t playedSamples_ = 0;
  // Stream position = machine time in samples + offset; set by the first tone and again
  // whenever the two clocks have drifted apart by more than the latency.
  std::int64_t offsetSamples_ = 0;
  bool anchored_ = false;
};
