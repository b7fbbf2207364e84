#include "machine/machine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "bios/bios.h"
#include "ega/ega.h"
#include "ega/frame_composer.h"
#include "speaker/speaker.h"
#include "types/cp866.h"

namespace {

Machine* currentMachine = nullptr;

constexpr double kRefreshUs = 1e6 / Machine::kRefreshRateHz;
// What one poll that finds nothing costs, and how many in a row make a busy-wait.
constexpr std::uint64_t kBusyPollUs = 10;
constexpr int kBusyWaitPolls = 8;
// Length of the vertical retrace at the start of each refresh.
constexpr std::uint64_t kRetraceUs = 1200;
// Real clock: the most host time that later sleeps make up for (a few refreshes).
constexpr std::int64_t kMaxCatchUpNs = 50'000'000;

std::uint64_t ticksToUs(std::uint64_t ticks) {
  return static_cast<std::uint64_t>(
      std::ceil(static_cast<double>(ticks) * 1e6 / Machine::kTickRateHz));
}

std::int64_t hostMonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The BIOS's own INT 9 service.
void biosKeyboardInterrupt() {
  Machine& machine = Machine::current();
  machine.bios().acceptKeystroke(machine.keyboard());
}

std::uint32_t hostSecondsOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

Machine::Machine(const MachineOptions& options)
    : options_(options),
      ega_(std::make_unique<Ega>()),
      composer_(std::make_unique<FrameComposer>()),
      bios_(std::make_unique<Bios>(*this, *ega_)),
      speaker_(std::make_unique<Speaker>(*this)),
      keyboard_(std::make_unique<Keyboard>()),
      rng_(options.seed) {
  previous_ = currentMachine;
  currentMachine = this;
  restartClock();
  std::uint32_t seconds =
      options_.clock == ClockKind::Real ? hostSecondsOfDay() : options_.startSecondsOfDay;
  startTicks_ = static_cast<std::uint32_t>(std::ceil(seconds * kTickRateHz));
  vectors_[9] = &biosKeyboardInterrupt;
}

Machine::~Machine() {
  if (currentMachine == this) currentMachine = previous_;
}

Machine& Machine::current() {
  return *currentMachine;
}
bool Machine::exists() {
  return currentMachine != nullptr;
}

void Machine::addFrameSink(FrameSink* sink) {
  frameSinks_.push_back(sink);
}
void Machine::removeFrameSink(FrameSink* sink) {
  std::erase(frameSinks_, sink);
}
void Machine::addClockListener(ClockListener* listener) {
  clockListeners_.push_back(listener);
}
void Machine::removeClockListener(ClockListener* listener) {
  std::erase(clockListeners_, listener);
}

// --- time ---

void Machine::restartClock() {
  scheduleStartNs_ = clockStartNs_ = hostMonotonicNs();
}

std::uint64_t Machine::realNowUs() const {
  return static_cast<std::uint64_t>(hostMonotonicNs() - clockStartNs_) / 1000;
}

std::uint64_t Machine::nowUs() {
  return options_.clock == ClockKind::Virtual ? virtualNowUs_ : realNowUs();
}

HostTime Machine::scheduledHostTime(std::uint64_t machineUs) const {
  return HostTime(
      std::chrono::nanoseconds(scheduleStartNs_ + static_cast<std::int64_t>(machineUs) * 1000));
}

// After a sleep towards untilUs the clock reads untilUs once the schedule has reached it,
// however late the host woke the program; before that (a host event woke it early) it reads
// where the schedule is.
void Machine::endSleepAt(std::uint64_t untilUs) {
  if (options_.clock != ClockKind::Real) return;
  const std::int64_t untilNs = static_cast<std::int64_t>(untilUs) * 1000;
  clockStartNs_ = std::max(scheduleStartNs_, hostMonotonicNs() - untilNs);
  limitCatchUp();
}

Machine::HostWorkStart Machine::startHostWork() {
  return {nowUs(), waitSteps_};
}

void Machine::endHostWork(HostWorkStart start) {
  if (options_.clock != ClockKind::Real || waitSteps_ != start.waitSteps) return;
  const std::int64_t startNs = static_cast<std::int64_t>(start.us) * 1000;
  clockStartNs_ = std::max(clockStartNs_, hostMonotonicNs() - startNs);
  limitCatchUp();
}

// Host time the clock did not count is made up by shorter sleeps after it, up to a limit: a
// longer stall of the host is written off rather than raced through.
void Machine::limitCatchUp() {
  scheduleStartNs_ = std::max(scheduleStartNs_, clockStartNs_ - kMaxCatchUpNs);
}

void Machine::setClockKind(ClockKind clock) {
  if (clock == options_.clock) return;
  if (clock == ClockKind::Virtual) {
    virtualNowUs_ = realNowUs();
  } else {
    scheduleStartNs_ = clockStartNs_ =
        hostMonotonicNs() - static_cast<std::int64_t>(virtualNowUs_) * 1000;
  }
  options_.clock = clock;
}

void Machine::skipHostTime(std::chrono::nanoseconds held) {
  if (options_.clock != ClockKind::Real) return;
  clockStartNs_ += held.count();
  scheduleStartNs_ += held.count();
}

std::uint32_t Machine::tickCountNow() {
  auto ticks = static_cast<std::uint64_t>(static_cast<double>(nowUs()) * kTickRateHz / 1e6);
  return static_cast<std::uint32_t>(startTicks_ + ticks);
}

std::uint64_t Machine::nextTickUs() {
  auto ticks = static_cast<std::uint64_t>(static_cast<double>(nowUs()) * kTickRateHz / 1e6);
  return std::max(ticksToUs(ticks + 1), nowUs() + 1);
}

std::uint64_t Machine::nextRefreshUs() {
  return refreshStartUs(refreshIndex(nowUs()) + 1);
}

std::uint64_t Machine::refreshStartUs(std::uint64_t index) {
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(index) * kRefreshUs));
}

std::uint64_t Machine::refreshIndex(std::uint64_t timeUs) {
  std::uint64_t index = static_cast<std::uint64_t>(static_cast<double>(timeUs) / kRefreshUs);
  while (refreshStartUs(index + 1) <= timeUs) ++index;
  while (index > 0 && refreshStartUs(index) > timeUs) --index;
  return index;
}

bool Machine::inRetrace() {
  std::uint64_t now = nowUs();
  return now - refreshStartUs(refreshIndex(now)) < kRetraceUs;
}

std::uint64_t Machine::retraceChangeUs() {
  std::uint64_t now = nowUs();
  std::uint64_t index = refreshIndex(now);
  std::uint64_t retraceEnd = refreshStartUs(index) + kRetraceUs;
  return now < retraceEnd ? retraceEnd : refreshStartUs(index + 1);
}

void Machine::waitUntil(std::uint64_t untilUs) {
  advanceTo(untilUs);
  safePoint();
}

void Machine::waitRetrace() {
  waitUntil(nextRefreshUs());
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
    std::uint64_t next = std::min(targetUs, nextRefreshUs());
    for (ClockListener* l : clockListeners_)
      next = std::min(next, std::max(l->nextDeadlineUs(), nowUs() + 1));
    passTimeUntil(next);
    if (serveWaitPoint() && stop == StopAt::Interrupt) return;
  }
}

void Machine::passTimeUntil(std::uint64_t untilUs) {
  ++waitSteps_;
  if (options_.clock == ClockKind::Virtual) {
    virtualNowUs_ = untilUs;
    return;
  }
  const HostTime deadline = scheduledHostTime(untilUs);
  if (std::chrono::steady_clock::now() < deadline) {
    if (host_) {
      host_->sleepUntil(deadline);
    } else {
      std::this_thread::sleep_until(deadline);
    }
  }
  if (host_) host_->pumpEvents();
  endSleepAt(untilUs);
}

// Listeners, the frame due and waiting interrupts at a step of a wait; none of it costs
// machine time. True when an interrupt was delivered.
bool Machine::serveWaitPoint() {
  const HostWorkStart work = startHostWork();
  for (ClockListener* l : clockListeners_) l->timeReached(work.us);
  checkTimeLimit();
  publishFrame();
  const bool interrupt = !events_.empty() && interruptsEnabled() && !inInterrupt_;
  if (interrupt) deliverEvents();
  endHostWork(work);
  return interrupt;
}

void Machine::checkTimeLimit() {
  if (virtualNowUs_ <= options_.virtualTimeLimitUs) return;
  std::fprintf(stderr, "quintor: the run went past its limit of %.0f s of machine time; halting\n",
               static_cast<double>(options_.virtualTimeLimitUs) / 1e6);
  halt(kHaltTimeLimitCode);
}

// --- interrupts ---

void Machine::queueHostEvent(const HostEvent& event) {
  events_.push_back(event);
}

// Serving the host here costs no machine time, as in a wait.
void Machine::safePoint() {
  const HostWorkStart work = startHostWork();
  if (host_) host_->pumpEvents();
  if (interruptsEnabled() && !inInterrupt_) deliverEvents();
  publishFrame();
  endHostWork(work);
}

void Machine::enableInterrupts() {
  if (interruptsDisabled_ > 0) --interruptsDisabled_;
}

void Machine::deliverEvents() {
  while (!events_.empty() && interruptsEnabled() && !inInterrupt_) {
    HostEvent event = events_.front();
    events_.pop_front();
    switch (event.kind) {
      case HostEvent::Kind::Close:
        event.key = {0x01, 27};
        [[fallthrough]];
      case HostEvent::Kind::Key:
        keyboard_->latch(event.key);
        intr(9);
        break;
      case HostEvent::Kind::PrintScreen:
        intr(5);
        break;
    }
  }
}

InterruptHandler Machine::getIntVec(int vector) const {
  return vectors_[vector & 0xFF];
}
void Machine::setIntVec(int vector, InterruptHandler handler) {
  vectors_[vector & 0xFF] = handler;
}

void Machine::intr(int vector) {
  InterruptHandler handler = vectors_[vector & 0xFF];
  if (!handler) return;
  bool wasInInterrupt = inInterrupt_;
  inInterrupt_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{inInterrupt_, wasInInterrupt};
  handler();
}

// --- ports and memory ---

void Machine::outb(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case EgaRegisters::kSequencerIndexPort:
    case EgaRegisters::kSequencerDataPort:
    case EgaRegisters::kGraphicsIndexPort:
    case EgaRegisters::kGraphicsDataPort:
      ega_->writePort(port, value);
      break;
    case Speaker::kChannel2Port:
    case Speaker::kControlPort:
    case Speaker::kSystemPort:
      speaker_->writePort(port, value);
      break;
    default:
      break;
  }
}

void Machine::outw(std::uint16_t port, std::uint16_t value) {
  outb(port, static_cast<std::uint8_t>(value & 0xFF));
  outb(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t Machine::inb(std::uint16_t port) {
  switch (port) {
    case EgaRegisters::kInputStatusPort:
      return readInputStatus();
    case Keyboard::kDataPort:
      return keyboard_->readScanPort();
    case Speaker::kSystemPort:
    case Speaker::kChannel2Port:
      return speaker_->readPort(port);
    default:
      return ega_->readPort(port);
  }
}

// Bit 3: vertical retrace. A read that sees the same state as the one before is a busy-wait
// and moves the clock to the next change of the bit; once there, it sees the bit change,
// however late the host woke it.
std::uint8_t Machine::readInputStatus() {
  bool state = inRetrace();
  if (state == lastRetraceState_) {
    const std::uint64_t changeUs = retraceChangeUs();
    idlePoll(changeUs);
    state = nowUs() >= changeUs ? !lastRetraceState_ : inRetrace();
  }
  if (state != lastRetraceState_) noteProgress();
  lastRetraceState_ = state;
  return state ? 0b0000'1001 : 0;
}

std::uint8_t Machine::peekb(std::uint16_t segment, std::uint16_t offset) {
  if (segment >= 0xA000 && segment < 0xB000) {
    return ega_->cpuRead(static_cast<std::uint16_t>((segment - 0xA000) * 16 + offset));
  }
  if (segment == 0xB800) return ega_->text().memory[offset % TextScreen::kBytes];
  if (segment == 0x0040) {
    std::uint32_t ticks = offset >= 0x6C && offset < 0x70 ? bios_->tickCount() : 0;
    if (offset >= 0x6C && offset < 0x70)
      return static_cast<std::uint8_t>(ticks >> (8 * (offset - 0x6C)));
    if (offset == 0x10) return static_cast<std::uint8_t>(bios_->equipmentWord());
    if (offset == 0x11) return static_cast<std::uint8_t>(bios_->equipmentWord() >> 8);
    if (offset == 0x49) return bios_->videoMode();
  }
  return 0;
}

void Machine::pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  if (segment >= 0xA000 && segment < 0xB000) {
    ega_->cpuWrite(static_cast<std::uint16_t>((segment - 0xA000) * 16 + offset), value);
  } else if (segment == 0xB800) {
    ega_->text().memory[offset % TextScreen::kBytes] = value;
    ega_->touch();
  }
}

// --- display publication ---

// Text blinks at about 1.9 Hz: 16 refreshes on, 16 off... of the 60 Hz original; here a
// fixed 267 ms half-period of machine time.
bool Machine::blinkPhaseOn() {
  return (nowUs() / 266'667) % 2 == 0;
}

void Machine::composeVisible(Frame& out) {
  ega_->compose(out, blinkPhaseOn());
}

void Machine::publishFrame() {
  const std::uint64_t now = nowUs();
  const std::uint64_t index = refreshIndex(now);
  if (index == lastRefreshIndex_ && lastPublishedGeneration_ != UINT64_MAX) return;
  lastRefreshIndex_ = index;
  const bool textBlinks = ega_->mode() == Ega::Mode::Text80x25 && ega_->text().blinkEnabled;
  if (ega_->generation() == lastPublishedGeneration_ && !textBlinks) return;
  // What is shown is tracked with no sink too, so pacing does not depend on recording.
  lastPublishedGeneration_ = ega_->generation();
  if (frameSinks_.empty()) return;
  const Frame& picture = composer_->compose(*ega_, blinkPhaseOn());
  for (FrameSink* sink : frameSinks_) sink->frame(picture, now);
}

void Machine::showPictureTo(FrameSink& sink) {
  composeVisible(scratchFrame_);
  sink.frame(scratchFrame_, nowUs());
}

bool Machine::pictureShown(std::uint64_t generation) const {
  return lastPublishedGeneration_ != UINT64_MAX && lastPublishedGeneration_ >= generation;
}

// --- program end ---

int Machine::addExitProc(std::function<void()> proc) {
  exitProcs_.push_back({nextExitProcId_, std::move(proc)});
  return nextExitProcId_++;
}

void Machine::removeExitProc(int id) {
  std::erase_if(exitProcs_, [id](const ExitProc& p) { return p.id == id; });
}

void Machine::runExitProcs() {
  if (exitProcsRun_) return;
  exitProcsRun_ = true;
  while (!exitProcs_.empty()) {
    ExitProc last = std::move(exitProcs_.back());
    exitProcs_.pop_back();
    last.proc();
  }
  speaker_->silence();
}

void Machine::halt(int code) {
  runExitProcs();
  throw MachineHalt{code};
}

// --- scenes, random numbers, standard output ---

bool Machine::writeVisiblePicture(const std::string& hostPath) {
  if (!pictureWriter_) return false;
  composeVisible(scratchFrame_);
  return pictureWriter_(scratchFrame_, hostPath);
}

std::string Machine::saveNumberedPicture(std::string_view prefix) {
  for (int n = 1; n <= 9999; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%.*s%04d.png", static_cast<int>(prefix.size()), prefix.data(),
                  n);
    if (std::filesystem::exists(name)) continue;
    return writeVisiblePicture(name) ? std::string(name) : std::string();
  }
  return {};
}

void Machine::markScene(int scene, std::string_view name) {
  for (ClockListener* l : clockListeners_) l->sceneStarted(scene, name);
  safePoint();
}

void Machine::markTitleScreen() {
  for (ClockListener* l : clockListeners_) l->titleScreenShown();
}

void Machine::markCaptionShown(int section, int window, const std::vector<std::string>& lines) {
  for (ClockListener* l : clockListeners_) l->captionShown(section, window, lines);
}

void Machine::markCaptionHidden() {
  for (ClockListener* l : clockListeners_) l->captionHidden();
}

std::uint32_t Machine::random(std::uint32_t n) {
  if (n == 0) return 0;
  return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
}

void Machine::writeStdout(std::string_view cp866Text) {
  if (stdoutCapture_) {
    stdoutCapture_->append(cp866Text);
    return;
  }
  std::string utf8 = cp866::toUtf8(cp866Text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void Machine::writeStderr(std::string_view cp866Text) {
  if (stderrCapture_) {
    stderrCapture_->append(cp866Text);
    return;
  }
  const std::string utf8 = cp866::toUtf8(cp866Text);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}
