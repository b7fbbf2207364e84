#include "host/headless/headless_frontend.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t terminalInterrupts = 0;
void (*previousHandler)(int) = SIG_DFL;

extern "C" void CountInterrupt(int /*signal*/) {
  terminalInterrupts = terminalInterrupts + 1;
}

}  // namespace

HeadlessFrontend::HeadlessFrontend(Machine& machine) : machine_(machine) {
  terminalInterrupts = 0;
  previousHandler = std::signal(SIGINT, CountInterrupt);
  // A run started in the background, where the shell ignores interrupts, keeps them ignored.
  if (previousHandler == SIG_IGN) std::signal(SIGINT, SIG_IGN);
}

HeadlessFrontend::~HeadlessFrontend() {
  if (previousHandler != SIG_ERR) std::signal(SIGINT, previousHandler);
}

void HeadlessFrontend::sleepUntil(HostTime deadline) {
  std::this_thread::sleep_until(deadline);
}

void HeadlessFrontend::pumpEvents() {
  const int seen = terminalInterrupts;
  if (seen == interruptsSeen_) return;
  interruptsSeen_ = seen;
  if (seen > 1) machine_.halt(kInterruptedExitCode);
  HostEvent close;
  close.kind = HostEvent::Kind::Close;
  machine_.queueHostEvent(close);
}
