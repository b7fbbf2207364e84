#pragma once
// The machine's clock: machine time in microseconds, virtual (it moves only when the machine
// moves it, so a run is deterministic) or real (the host's monotonic clock, less the host
// time it does not count), with the schedule on which waits of the real clock end; and the
// PC's periodic times on it: the BIOS day tick (18.2065 Hz) and the display refresh (70 Hz)
// with its vertical retrace.
//
// Real clock: a wait ends at its machine time however late the host woke the program, and
// host time the clock did not count (the host's own work, a late wake) is made up by
// shorter sleeps after it, up to a few refreshes; a longer stall is written off.

#include <chrono>
#include <cstdint>

enum class ClockKind { Real, Virtual };

using HostTime = std::chrono::steady_clock::time_point;

class MachineClock {
 public:
  static constexpr int kRefreshRateHz = 70;

  // Starts at machine time 0; the BIOS tick count then reads startSecondsOfDay on the
  // virtual clock and the host's time of day on the real one.
  MachineClock(ClockKind kind, std::uint32_t startSecondsOfDay);

  ClockKind kind() const { return kind_; }
  // Real clock: machine time 0 is now.
  void restart();
  std::uint64_t nowUs() const;
  // The machine time the virtual clock reads, whichever clock runs.
  std::uint64_t virtualNowUs() const { return virtualNowUs_; }
  // Changes the clock at the current machine time, which goes on from where it is.
  void setKind(ClockKind kind);
  // Real clock: host time that passed while the host held the program does not count.
  void skipHostTime(std::chrono::nanoseconds held);

  // Virtual clock: the clock reads untilUs.
  void moveVirtualTo(std::uint64_t untilUs) { virtualNowUs_ = untilUs; }
  // Real clock: the host time at which the schedule reaches machine time machineUs.
  HostTime scheduledHostTime(std::uint64_t machineUs) const;
  // Real clock, after a sleep towards untilUs: the clock reads untilUs once the schedule
  // has reached it; before that (a host event woke the program early) where the schedule is.
  void endSleepAt(std::uint64_t untilUs);
  // Real clock: the host time since the clock read startUs is not machine time.
  void takeBackHostTimeSince(std::uint64_t startUs);

  // --- the BIOS tick ---
  // BIOS day tick count (0040:006C) at the current time.
  std::uint32_t tickCount() const;
  std::uint64_t nextTickUs() const;

  // --- the display refresh ---
  std::uint64_t nextRefreshUs() const;
  // The number of the refresh going on at timeUs, and the time refresh index starts.
  static std::uint64_t refreshIndex(std::uint64_t timeUs);
  static std::uint64_t refreshStartUs(std::uint64_t index);
  // True while the display is in vertical retrace (the first 1.2 ms of each refresh).
  bool inRetrace() const;
  // When the retrace bit next changes.
  std::uint64_t retraceChangeUs() const;

 private:
  std::uint64_t realNowUs() const;
  void limitCatchUp();

  ClockKind kind_;
  std::uint64_t virtualNowUs_ = 0;
  // Real clock: host time (steady clock, ns) at which the clock reads 0, and at which the
  // schedule of sleeps put machine time 0; the clock starts later by the host time it did
  // not count and that sleeps have yet to make up for.
  std::int64_t clockStartNs_ = 0;
  std::int64_t scheduleStartNs_ = 0;
  std::uint32_t startTicks_ = 0;
};
