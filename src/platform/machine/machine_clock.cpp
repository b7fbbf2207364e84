/*
 * Keeps machine time, either as a stored number (Virtual) or as the distance of the host's
 * monotonic clock from a movable origin (Real), and derives BIOS ticks and display refreshes from
 * it. The real clock has two origins. clockStartNs_ gives the time the program reads and moves
 * later to hide host delays; scheduleStartNs_ gives the deadlines of sleeps and stays behind, so
 * that later sleeps end earlier. Their distance is the delay still to be made up, at most
 * kMaxCatchUpNs.
 */
#include "machine/machine_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "bus/bus.h"

namespace {

constexpr double kRefreshUs = 1e6 / MachineClock::kRefreshRateHz;
// Length of the vertical retrace at the start of each refresh.
constexpr std::uint64_t kRetraceUs = 1200;
// Real clock: the most host time that later sleeps make up for (a few refreshes).
constexpr std::int64_t kMaxCatchUpNs = 50'000'000;

// Rounded up to the first whole microsecond at which the tick has come, since usToTicks() rounds
// down.
std::uint64_t ticksToUs(std::uint64_t ticks) {
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(ticks) * 1e6 / Bus::kTickRateHz));
}

std::uint64_t usToTicks(std::uint64_t us) {
  return static_cast<std::uint64_t>(static_cast<double>(us) * Bus::kTickRateHz / 1e6);
}

std::int64_t hostMonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::uint32_t hostSecondsOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

MachineClock::MachineClock(ClockKind kind, std::uint32_t startSecondsOfDay) : kind_(kind) {
  restart();
  const std::uint32_t seconds = kind_ == ClockKind::Real ? hostSecondsOfDay() : startSecondsOfDay;
  startTicks_ = static_cast<std::uint32_t>(std::ceil(seconds * Bus::kTickRateHz));
}

void MachineClock::restart() {
  scheduleStartNs_ = clockStartNs_ = hostMonotonicNs();
}

std::uint64_t MachineClock::realNowUs() const {
  // The origin must not lie after the present: a negative difference would turn into a huge
  // unsigned time.
  return static_cast<std::uint64_t>(hostMonotonicNs() - clockStartNs_) / 1000;
}

std::uint64_t MachineClock::nowUs() const {
  return kind_ == ClockKind::Virtual ? virtualNowUs_ : realNowUs();
}

void MachineClock::setKind(ClockKind kind) {
  if (kind == kind_) return;
  if (kind == ClockKind::Virtual) {
    virtualNowUs_ = realNowUs();
  } else {
    // Places the origins so that time goes on unbroken: with 2 s of machine time and the host at 9
    // s, both become 7 s. Any delay still to be made up is dropped.
    scheduleStartNs_ = clockStartNs_ =
        hostMonotonicNs() - static_cast<std::int64_t>(virtualNowUs_) * 1000;
  }
  kind_ = kind;
}

void MachineClock::skipHostTime(std::chrono::nanoseconds held) {
  if (kind_ != ClockKind::Real) return;
  // Both origins move together, so the pause neither shows in the time nor counts as delay to make
  // up.
  clockStartNs_ += held.count();
  scheduleStartNs_ += held.count();
}

HostTime MachineClock::scheduledHostTime(std::uint64_t machineUs) const {
  return HostTime(
      std::chrono::nanoseconds(scheduleStartNs_ + static_cast<std::int64_t>(machineUs) * 1000));
}

void MachineClock::endSleepAt(std::uint64_t untilUs) {
  if (kind_ != ClockKind::Real) return;
  const std::int64_t untilNs = static_cast<std::int64_t>(untilUs) * 1000;
  // Makes the clock read untilUs after a late wake. With the schedule at 0 and a wait to 10 ms
  // that wakes at 12 ms, the origin becomes 2 ms; the next wait, to 20 ms, then sleeps only 8 ms.
  // After an early wake the maximum keeps the schedule's origin, and the clock reads less than
  // untilUs.
  clockStartNs_ = std::max(scheduleStartNs_, hostMonotonicNs() - untilNs);
  limitCatchUp();
}

void MachineClock::takeBackHostTimeSince(std::uint64_t startUs) {
  if (kind_ != ClockKind::Real) return;
  const std::int64_t startNs = static_cast<std::int64_t>(startUs) * 1000;
  // Sets the clock back to startUs: work begun at 10 ms that took 3 ms moves the origin 3 ms
  // later. The maximum keeps the clock from being moved forward.
  clockStartNs_ = std::max(clockStartNs_, hostMonotonicNs() - startNs);
  limitCatchUp();
}

void MachineClock::limitCatchUp() {
  // After a stall of 200 ms the schedule moves up by 150 ms, and only the last 50 ms are made up.
  scheduleStartNs_ = std::max(scheduleStartNs_, clockStartNs_ - kMaxCatchUpNs);
}

// --- the BIOS tick ---

std::uint32_t MachineClock::tickCount() const {
  return static_cast<std::uint32_t>(startTicks_ + usToTicks(nowUs()));
}

std::uint64_t MachineClock::nextTickUs() const {
  // Strictly later than now even if the floating-point conversion rounds badly, so that a wait for
  // the next tick moves time on.
  return std::max(ticksToUs(usToTicks(nowUs()) + 1), nowUs() + 1);
}

// --- the display refresh ---

std::uint64_t MachineClock::nextRefreshUs() const {
  return refreshStartUs(refreshIndex(nowUs()) + 1);
}

std::uint64_t MachineClock::refreshStartUs(std::uint64_t index) {
  // Rounded up to whole microseconds: at 70 Hz refresh 1 starts at 14,286 us, not 14,285.7.
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(index) * kRefreshUs));
}

std::uint64_t MachineClock::refreshIndex(std::uint64_t timeUs) {
  // The division is a first guess that rounding can put one off; the loops settle it so that
  // refreshStartUs(index) <= timeUs < refreshStartUs(index + 1).
  std::uint64_t index = static_cast<std::uint64_t>(static_cast<double>(timeUs) / kRefreshUs);
  while (refreshStartUs(index + 1) <= timeUs) ++index;
  while (index > 0 && refreshStartUs(index) > timeUs) --index;
  return index;
}

bool MachineClock::inRetrace() const {
  const std::uint64_t now = nowUs();
  return now - refreshStartUs(refreshIndex(now)) < kRetraceUs;
}

std::uint64_t MachineClock::retraceChangeUs() const {
  const std::uint64_t now = nowUs();
  const std::uint64_t index = refreshIndex(now);
  const std::uint64_t retraceEnd = refreshStartUs(index) + kRetraceUs;
  // At 70 Hz the retrace of refresh 1 lasts from 14,286 to 15,486 us: at 15,000 the next change is
  // 15,486, and at 16,000 it is 28,572, the start of refresh 2.
  return now < retraceEnd ? retraceEnd : refreshStartUs(index + 1);
}
