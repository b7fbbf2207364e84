/*
 * Turns timestamped tone changes into 16-bit mono samples that SDL's audio thread pulls. tone()
 * queues each change at a position in the device's stream, and fill() renders the wave up to the
 * next queued position, applies the change and goes on. Both share the queue and playedSamples_
 * under mutex_; device_ stays 0 until open() succeeds.
 */
#include "host/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "host/sdl/quiet_stderr.h"

SdlAudio::~SdlAudio() {
  // open() may still be running on opener_ and writes device_ and audioStarted_, so it is waited
  // for first. A held lock is released before the close, which waits for the device's thread.
  if (opener_.joinable()) opener_.join();
  if (held_ != 0) SDL_UnlockAudioDevice(held_);
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
  std::uint32_t device = 0;
  {
    QuietStderr quiet;
    device = openDevice();
  }
  if (device == 0) {
    // Without a device the sound system's threads (one looks for devices ten times a
    // second) have nothing to do.
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
    std::fputs("quintor: no sound device: playing silently\n", stderr);
    return false;
  }
  bool paused = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    device_ = device;
    paused = paused_;
  }
  SDL_PauseAudioDevice(device, paused ? 1 : 0);
  return true;
}

std::uint32_t SdlAudio::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = SquareWave::kSampleRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts to the hardware's format itself, so fill() can count on
  // 16-bit mono.
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void SdlAudio::openInBackground() {
  opener_ = std::thread([this] { open(); });
}

// The device's own lock, which its callback holds while it takes mutex_, is taken
// outside mutex_.
// Paused, the device's thread is also held on the device's lock: a paused device of SDL's
// still wakes for every buffer of silence, some forty times a second.
void SdlAudio::setPaused(bool paused) {
  std::uint32_t device = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
    device = device_;
  }
  if (paused && device != 0 && held_ == 0) {
    SDL_PauseAudioDevice(device, 1);
    SDL_LockAudioDevice(device);
    held_ = device;
  } else if (!paused) {
    if (held_ != 0) SDL_UnlockAudioDevice(held_);
    held_ = 0;
    if (device != 0) SDL_PauseAudioDevice(device, 0);
  }
}

void SdlAudio::setMuted(bool muted) {
  std::lock_guard<std::mutex> lock(mutex_);
  muted_ = muted;
}

bool SdlAudio::playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return device_ != 0;
}

void SdlAudio::tone(std::uint64_t timeUs, double hz) {
  const auto machineSample =
      static_cast<std::int64_t>(timeUs * SquareWave::kSampleRateHz / 1'000'000);
  std::lock_guard<std::mutex> lock(mutex_);
  if (device_ == 0) return;
  std::int64_t sample = machineSample + offsetSamples_;
  // With 10000 samples played, a first tone at machine sample 500 sets the offset to 11548 and
  // sounds at 12048; one at 1500 then lands at 13048, keeping the distance of 1000. A position
  // already played or over 4096 samples ahead anchors anew.
  if (!anchored_ || sample < playedSamples_ || sample > playedSamples_ + 2 * kLatencySamples) {
    offsetSamples_ = playedSamples_ + kLatencySamples - machineSample;
    sample = playedSamples_ + kLatencySamples;
    anchored_ = true;
  }
  changes_.push_back({sample, hz});
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<SdlAudio*>(self)->fill(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void SdlAudio::fill(std::int16_t* out, std::int64_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::int64_t end = playedSamples_ + count;
  while (playedSamples_ < end) {
    // Changes due at the same position are all taken and the last one sounds. The next one lies
    // ahead, so each pass renders at least one sample.
    while (!changes_.empty() && changes_.front().sample <= playedSamples_) {
      wave_.setHz(changes_.front().hz);
      changes_.pop_front();
    }
    std::int64_t until = end;
    if (!changes_.empty()) until = std::min(until, changes_.front().sample);
    wave_.render(out, static_cast<std::size_t>(until - playedSamples_));
    // Rendered first and then zeroed, so changes are still consumed and unmuting joins the current
    // tone.
    if (muted_) std::fill_n(out, until - playedSamples_, std::int16_t{0});
    out += until - playedSamples_;
    playedSamples_ = until;
  }
}
