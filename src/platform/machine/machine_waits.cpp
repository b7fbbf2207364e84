// The machine's waits: the program's delays, retrace waits and busy-wait polls, in steps to
// every refresh and listener deadline, with the host served at each step and at every safe
// point at no cost in machine time.

#include <algorithm>
#include <cstdio>
#include <thread>

#include "ega/ega.h"
#include "machine/machine.h"

namespace {

// What one poll that finds nothing costs, and how many in a row make a busy-wait.
constexpr std::uint64_t kBusyPollUs = 10;
constexpr int kBusyWaitPolls = 8;

}  // namespace

void Machine::waitUntil(std::uint64_t untilUs) {
  advanceTo(untilUs);
  safePoint();
}

void Machine::waitRetrace() {
  waitUntil(clock_.nextRefreshUs());
}

void Machine::idlePoll(std::uint64_t nextChangeUs) {
  // A run of polls that find nothing, with nothing drawn in between, is a busy-wait: the
  // clock jumps to the next change. Shorter runs cost what a working CPU would spend.
  const std::uint64_t generation = ega_->generation();
  if (generation != lastPollGeneration_) {
    lastPollGeneration_ = generation;
    idlePollRun_ = 0;
  }
  if (++idlePollRun_ < kBusyWaitPolls) {
    advanceTo(nowUs() + kBusyPollUs);
  } else {
    advanceTo(nextChangeUs, StopAt::Interrupt);
  }
  safePoint();
}

void Machine::advanceTo(std::uint64_t targetUs, StopAt stop) {
  // In steps to every refresh and listener deadline, so that frames, scheduled events and
  // host events are served on time.
  while (nowUs() < targetUs) {
    std::uint64_t next = std::min(targetUs, clock_.nextRefreshUs());
    for (ClockListener* l : clockListeners_)
      next = std::min(next, std::max(l->nextDeadlineUs(), nowUs() + 1));
    passTimeUntil(next);
    if (serveWaitPoint() && stop == StopAt::Interrupt) return;
  }
}

void Machine::passTimeUntil(std::uint64_t untilUs) {
  ++waitSteps_;
  if (clock_.kind() == ClockKind::Virtual) {
    clock_.moveVirtualTo(untilUs);
    return;
  }
  const HostTime deadline = clock_.scheduledHostTime(untilUs);
  if (std::chrono::steady_clock::now() < deadline) {
    if (host_) {
      host_->sleepUntil(deadline);
    } else {
      std::this_thread::sleep_until(deadline);
    }
  }
  if (host_) host_->pumpEvents();
  clock_.endSleepAt(untilUs);
}

// Listeners, the frame due and waiting interrupts at a step of a wait; none of it costs
// machine time. True when an interrupt was delivered.
bool Machine::serveWaitPoint() {
  const HostWorkStart work = startHostWork();
  for (ClockListener* l : clockListeners_) l->timeReached(work.us);
  checkTimeLimit();
  publishFrame();
  const bool interrupt = interrupts_.eventsWaiting() && interrupts_.mayDeliver();
  if (interrupt) interrupts_.deliver(*keyboard_);
  endHostWork(work);
  return interrupt;
}

void Machine::checkTimeLimit() {
  if (clock_.virtualNowUs() <= options_.virtualTimeLimitUs) return;
  std::fprintf(stderr, "quintor: the run went past its limit of %.0f s of machine time; halting\n",
               static_cast<double>(options_.virtualTimeLimitUs) / 1e6);
  halt(kHaltTimeLimitCode);
}

// Serving the host here costs no machine time, as in a wait.
void Machine::safePoint() {
  const HostWorkStart work = startHostWork();
  if (host_) host_->pumpEvents();
  if (interrupts_.mayDeliver()) interrupts_.deliver(*keyboard_);
  publishFrame();
  endHostWork(work);
}

Machine::HostWorkStart Machine::startHostWork() {
  return {nowUs(), waitSteps_};
}

void Machine::endHostWork(HostWorkStart start) {
  if (waitSteps_ != start.waitSteps) return;
  clock_.takeBackHostTimeSince(start.us);
}
