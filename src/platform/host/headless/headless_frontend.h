#pragma once
// The headless host: no window and no sound device. Waits of the real clock (--realtime)
// sleep; a stop signal (Ctrl+C), caught by the handlers the session installed, reaches the
// program as Esc.

#include <cstdint>

#include "host/stop_signals.h"
#include "machine/machine.h"

class HeadlessFrontend : public HostFrontend {
 public:
  HeadlessFrontend(Machine& machine, StopSignals& stopSignals);
  HeadlessFrontend(const HeadlessFrontend&) = delete;
  HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

  void sleepUntil(HostTime deadline) override;
  void pumpEvents() override;

 private:
  Machine& machine_;
  StopSignals& stopSignals_;
};
