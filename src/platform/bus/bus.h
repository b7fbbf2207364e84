#pragma once
// The machine as the devices on its bus see it: the clock, the rule that makes a busy-wait
// free, and the safe points where interrupts arrive. The devices (BIOS, speaker) sit below
// the machine that owns them and reach it only through this.

#include <cstdint>

// The input clock of the PC's interval timer: the BIOS tick is 65536 of its counts, a
// speaker tone is this divided by the channel 2 divisor.
inline constexpr std::uint32_t kTimerInputHz = 1193182;

class Bus {
 public:
  static constexpr double kTickRateHz = kTimerInputHz / 65536.0;  // 18.2065 ticks a second

  virtual std::uint64_t nowUs() = 0;
  // BIOS day tick count (0040:006C) at the current time, without idling.
  virtual std::uint32_t tickCountNow() = 0;
  virtual std::uint64_t nextTickUs() = 0;
  // A poll that found nothing new; a run of them is a busy-wait that moves the clock on to
  // nextChangeUs (see Machine::idlePoll).
  virtual void idlePoll(std::uint64_t nextChangeUs) = 0;
  // The program got somewhere: the next idle poll starts a new run.
  virtual void noteProgress() = 0;
  // Delivers waiting interrupts and publishes a frame when one is due.
  virtual void safePoint() = 0;

 protected:
  ~Bus() = default;
};
