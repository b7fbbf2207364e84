#pragma once
// Helpers for running the pick list, the boxes and the file selector in tests: real keys
// fed one at a time as the widget waits for them, a picture of the screen taken from
// inside a scripted run (the script's C token), and screenshots written as PPM files when
// QUINTOR_SHOT_DIR names a directory.

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <utility>

#include "bios/bios.h"
#include "machine/machine.h"
#include "script/script.h"

// Types the next key (delivered at once, through the keyboard interrupt) when the keyboard
// buffer is empty and 20 ms have passed since the last one, so a widget that reads one key
// and then drops the keys still waiting (a look that costs microseconds) sees them one by one.
class KeyFeeder : public ClockListener {
 public:
  // Nothing is placed before the clock reads notBeforeUs.
  KeyFeeder(Machine& machine, std::deque<std::uint16_t> keyWords, std::uint64_t notBeforeUs = 0)
      : machine_(machine), keys_(std::move(keyWords)), notBeforeUs_(notBeforeUs) {
    machine_.addClockListener(this);
  }
  ~KeyFeeder() override { machine_.removeClockListener(this); }
  KeyFeeder(const KeyFeeder&) = delete;
  KeyFeeder& operator=(const KeyFeeder&) = delete;

  void timeReached(std::uint64_t nowUs) override {
    if (keys_.empty() || nowUs < notBeforeUs_ || machine_.bios().keysWaiting() != 0) return;
    const std::uint16_t word = keys_.front();
    machine_.queueHostEvent(
        {HostEvent::Kind::Key,
         {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)}});
    keys_.pop_front();
    notBeforeUs_ = nowUs + kGapUs;
  }
  std::size_t left() const { return keys_.size(); }

 private:
  static constexpr std::uint64_t kGapUs = 20000;
  Machine& machine_;
  std::deque<std::uint16_t> keys_;
  std::uint64_t notBeforeUs_;
};

// The pictures taken by the script's C token, in order.
struct ScreenGrabs {
  std::deque<Frame> frames;
  static ScreenGrabs& get() {
    static ScreenGrabs grabs;
    return grabs;
  }
  static void Take() {
    get().frames.emplace_back();
    pc().composeVisible(get().frames.back());
  }
};

// Arms the script's C token to take a picture.
inline void GrabOnC() {
  ScreenGrabs::get().frames.clear();
  script.scriptCallback = &ScreenGrabs::Take;
}

inline int PixelAt(const Frame& frame, int x, int y) {
  return frame.index[static_cast<std::size_t>(y * Frame::kWidth + x)];
}

// Writes frame as QUINTOR_SHOT_DIR/name.ppm when that variable is set.
inline void WriteShot(const Frame& frame, const std::string& name) {
  const char* dir = std::getenv("QUINTOR_SHOT_DIR");
  if (dir == nullptr) return;
  std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << Frame::kWidth << " " << Frame::kHeight << "\n255\n";
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const std::uint32_t rgb = frame.pixelRgb(x, y);
      const char bytes[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                             static_cast<char>(rgb)};
      out.write(bytes, 3);
    }
  }
}
