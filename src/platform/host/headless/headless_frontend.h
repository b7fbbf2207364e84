#pragma once
// The headless host: no window and no sound device. Waits of the real clock (--realtime)
// sleep; an interrupt from the terminal (Ctrl+C) reaches the program as Esc, so the run
// ends through its own exit path and the recordings are completed, and a second one ends
// the run at once.

#include <cstdint>

#include "machine/machine.h"

class HeadlessFrontend : public HostFrontend {
 public:
  static constexpr int kInterruptedExitCode = 130;

  explicit HeadlessFrontend(Machine& machine);
  ~HeadlessFrontend() override;
  HeadlessFrontend(const HeadlessFrontend&) = delete;
  HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

  void sleepUntil(HostTime deadline) override;
  void pumpEvents() override;

 private:
  Machine& machine_;
  int interruptsSeen_ = 0;
};
