#include "host/headless/headless_frontend.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t terminalInterrupts = 0;

extern "C" void CountInterrupt(int /*signal*/) {
  terminalInterrupts = terminalInterrupts + 1;
}

}  // namespace

HeadlessFrontend::HeadlessFrontend(Machine& machine) : machine_(machine) {
  terminalInterrupts = 0;
  std::signal(SIGINT, CountInterrupt);
}

HeadlessFrontend::~HeadlessFrontend() {
  std::signal(SIGINT, SIG_DFL);
}

void HeadlessFrontend::sleepUntil(std::uint64_t untilUs) {
  const std::uint64_t now = machine_.nowUs();
  if (now < untilUs) std::this_thread::sleep_for(std::chrono::microseconds(untilUs - now));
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
