#pragma once
// The emulated PC. Machine owns the devices and the clock, delivers host events as
// interrupts at the program's safe points, and ends the program through halt(). The
// program runs on one thread; time is either the host's real clock or a virtual clock
// that moves only when the program waits, which makes a run deterministic.
//
// Pacing is the same on both clocks: the program's waits (Delay, a retrace wait, a tick
// or retrace poll) end at their machine times, so a lecture lasts the same machine time
// in a window as headless.
// - Virtual clock: machine time moves only in waits, exactly to each wait's end.
// - Real clock: machine time runs at the host's rate while the program computes. Waits
//   sleep, to the microsecond, until the host's monotonic clock reaches the wait's end on
//   a fixed schedule. A wait ends at its machine time however late the host woke the
//   program, and what the machine does for the host (listeners, publishing a frame,
//   delivering interrupts) costs it no time; that host time is made up by the next sleeps,
//   which end earlier (a short wait then does not sleep at all), so the machine's clock
//   keeps to the host's. A stall longer than a few refreshes is written off, not raced
//   through.
// - Frames are published at most once per 1/70 s refresh. A frontend takes a frame quickly
//   and shows it on its own schedule (the window presents on a thread of its own).
// - A poll of the input status register that waited for the retrace bit to change sees it
//   change, even when the program got there only after the 1.2 ms retrace had passed.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bios/keyboard.h"
#include "bus/bus.h"
#include "ega/frame.h"

class Ega;
class FrameComposer;
class Bios;
class Speaker;

// Thrown by Machine::halt and caught by the host's main; the only exception in the system.
struct MachineHalt {
  int code;
};

enum class ClockKind { Real, Virtual };

// What a host hands the machine between two safe points.
struct HostEvent {
  enum class Kind { Key, PrintScreen, Close };
  Kind kind = Kind::Key;
  KeyStroke key;
};

using HostTime = std::chrono::steady_clock::time_point;

// The host side of the machine: the window or the headless frontend.
class HostFrontend {
 public:
  virtual ~HostFrontend() = default;
  // Real clock only: sleeps until the host's monotonic clock reads deadline or a host
  // event arrives, whichever is first.
  virtual void sleepUntil(HostTime deadline) = 0;
  // Moves waiting host events (keys, window close) into the machine's queue.
  virtual void pumpEvents() = 0;
};

// Receives every published display frame (window, recorder, screenshots), on the program's
// thread.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void frame(const Frame& picture, std::uint64_t timeUs) = 0;
};

// Told about the passing of time and about what the program announces: scene starts
// (scheduled key presses and screenshots, chapters), the title screen (chapters) and the
// lecture's caption windows (subtitles). nextDeadlineUs lets the virtual clock stop exactly at a deadline.
class ClockListener {
 public:
  virtual ~ClockListener() = default;
  virtual std::uint64_t nextDeadlineUs() const { return UINT64_MAX; }
  virtual void timeReached(std::uint64_t nowUs) = 0;
  virtual void sceneStarted(int /*scene*/, std::string_view /*name*/) {}
  // The title screen begins to show: before the first scene, and after the last.
  virtual void titleScreenShown() {}
  // A caption window begins to show: window (1..) of section (1..) of the window script,
  // with its text lines (CP866). It stays until captionHidden or the next captionShown.
  virtual void captionShown(int /*section*/, int /*window*/,
                            const std::vector<std::string>& /*lines*/) {}
  virtual void captionHidden() {}
};

using InterruptHandler = void (*)();

struct MachineOptions {
  ClockKind clock = ClockKind::Virtual;
  // Virtual clock: a run that waits past this much machine time is halted with a message.
  std::uint64_t virtualTimeLimitUs = 4ull * 3600 * 1000000;
  std::uint32_t seed = 1;
  // Virtual clock: time of day at the start of the run, in seconds after midnight.
  std::uint32_t startSecondsOfDay = 10 * 3600;
};

class Machine final : public Bus {
 public:
  static constexpr int kRefreshRateHz = 70;
  static constexpr int kHaltTimeLimitCode = 124;

  explicit Machine(const MachineOptions& options = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The machine the program runs on (the most recently constructed one still alive).
  static Machine& current();
  static bool exists();

  Ega& ega() { return *ega_; }
  Bios& bios() { return *bios_; }
  Speaker& speaker() { return *speaker_; }
  Keyboard& keyboard() { return *keyboard_; }

  void attachHost(HostFrontend* host) { host_ = host; }
  void addFrameSink(FrameSink* sink);
  void removeFrameSink(FrameSink* sink);
  void addClockListener(ClockListener* listener);
  void removeClockListener(ClockListener* listener);

  // --- time ---
  ClockKind clockKind() const { return options_.clock; }
  // Real clock: machine time 0 is now. The host calls it when the program is about to
  // start, so that opening a window costs the program nothing.
  void restartClock();
  std::uint64_t nowUs() override;
  // BIOS day tick count (0040:006C) at the current time, without idling.
  std::uint32_t tickCountNow() override;
  // Waits until the clock reads untilUs; a safe point.
  void waitUntil(std::uint64_t untilUs);
  void delayMs(std::uint32_t ms) { waitUntil(nowUs() + std::uint64_t{ms} * 1000); }
  // Waits for the start of the next display refresh; a safe point.
  void waitRetrace();
  // True while the display is in vertical retrace (input status bit 3).
  bool inRetrace();
  // A poll that found nothing new (same tick count, empty keyboard buffer, unchanged
  // retrace bit). A busy-wait costs no host time: after a few such polls in a row with
  // nothing drawn the clock moves on to nextChangeUs (or the next interrupt); a single
  // poll costs a few microseconds, as on a working CPU.
  void idlePoll(std::uint64_t nextChangeUs) override;
  // The program got somewhere (a poll found something new, a file was read or written):
  // the next idle poll starts a new run.
  void noteProgress() override { idlePollRun_ = 0; }
  std::uint64_t nextTickUs() override;
  std::uint64_t nextRefreshUs();
  // Changes the clock at the current machine time, which goes on from where it is: to
  // Virtual to run ahead as fast as the program draws, to Real to go on at the host's pace.
  void setClockKind(ClockKind clock);
  // Real clock: host time that passed while the host held the program (a pause) does not
  // count as machine time.
  void skipHostTime(std::chrono::nanoseconds held);

  // --- interrupts ---
  void queueHostEvent(const HostEvent& event);
  // Delivers queued host events as interrupts unless they are disabled; publishes a frame
  // when a refresh is due.
  void safePoint() override;
  void disableInterrupts() { ++interruptsDisabled_; }
  void enableInterrupts();
  bool interruptsEnabled() const { return interruptsDisabled_ == 0; }
  InterruptHandler getIntVec(int vector) const;
  void setIntVec(int vector, InterruptHandler handler);
  // Raises a software interrupt: runs the handler installed on the vector.
  void intr(int vector);

  // --- ports and memory ---
  void outb(std::uint16_t port, std::uint8_t value);
  std::uint8_t inb(std::uint16_t port);
  void outw(std::uint16_t port, std::uint16_t value);
  std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset);
  void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

  // --- display publication ---
  // Composes the visible picture (graphics page or text screen) as the viewer sees it.
  void composeVisible(Frame& out);
  // Tells the sinks about the current picture now if it changed since the last frame.
  void publishFrame();
  // Hands the current picture to sink now: a sink that joins in the middle of a run starts
  // with what is on the screen.
  void showPictureTo(FrameSink& sink);
  // True once a frame showing the display memory of this generation (Ega::generation) or
  // a later one has been published.
  bool pictureShown(std::uint64_t generation) const;

  // --- the host's display and picture files ---
  // False when the host has no display to open (the window host without a screen): the
  // graphics library then reports that no graphics hardware was found.
  bool displayAvailable() const { return displayAvailable_; }
  void setDisplayAvailable(bool available) { displayAvailable_ = available; }
  // Writes the visible picture as a PNG file at a host path; false when it cannot.
  using PictureWriter = std::function<bool(const Frame&, const std::string& hostPath)>;
  void setPictureWriter(PictureWriter writer) { pictureWriter_ = std::move(writer); }
  bool writeVisiblePicture(const std::string& hostPath);
  // Writes the visible picture to the first free PREFIXnnnn.png (0001, 0002, ...) in the
  // host's working directory; returns the name, empty when nothing was written.
  std::string saveNumberedPicture(std::string_view prefix);

  // --- program end ---
  // Runs the exit procedures (last added first) and unwinds to the host's main with code.
  [[noreturn]] void halt(int code);
  // Runs the exit procedures once, for a program that ends by returning from its entry.
  void runExitProcs();
  int addExitProc(std::function<void()> proc);
  void removeExitProc(int id);

  // --- scenes, captions and random numbers ---
  // The program announces the start of scene n (1..25); listeners may act on it.
  void markScene(int scene, std::string_view name);
  // The program announces each showing of the title screen.
  void markTitleScreen();
  // The program announces a caption window shown and hidden (see ClockListener).
  void markCaptionShown(int section, int window, const std::vector<std::string>& lines);
  void markCaptionHidden();
  // Uniform integer in 0 .. n-1 (0 when n is 0).
  std::uint32_t random(std::uint32_t n);
  void reseed(std::uint32_t seed) { rng_.seed(seed); }

  // --- standard output (CP866 bytes; converted to UTF-8 here and only here) ---
  void writeStdout(std::string_view cp866Text);
  // Tests capture standard output instead of writing it to the host terminal.
  void captureStdout(std::string* sink) { stdoutCapture_ = sink; }
  // Standard error (CP866, converted like standard output): diagnostics for the host's
  // user that are not part of the program's own output.
  void writeStderr(std::string_view cp866Text);
  void captureStderr(std::string* sink) { stderrCapture_ = sink; }

 private:
  // An idle poll ends at the first delivered interrupt; a timed wait runs its full length.
  enum class StopAt { Target, Interrupt };
  void advanceTo(std::uint64_t targetUs, StopAt stop = StopAt::Target);
  void passTimeUntil(std::uint64_t untilUs);
  bool serveWaitPoint();
  void deliverEvents();
  void checkTimeLimit();
  std::uint64_t realNowUs() const;
  HostTime scheduledHostTime(std::uint64_t machineUs) const;
  void endSleepAt(std::uint64_t untilUs);
  // Real clock: host work (listeners, frames, interrupts) costs no machine time, unless the
  // program waited inside it (an interrupt handler's own wait).
  struct HostWorkStart {
    std::uint64_t us;
    std::uint64_t waitSteps;
  };
  HostWorkStart startHostWork();
  void endHostWork(HostWorkStart start);
  void limitCatchUp();
  std::uint8_t readInputStatus();
  bool blinkPhaseOn();
  static std::uint64_t refreshStartUs(std::uint64_t index);
  static std::uint64_t refreshIndex(std::uint64_t timeUs);
  std::uint64_t retraceChangeUs();

  MachineOptions options_;
  std::unique_ptr<Ega> ega_;
  std::unique_ptr<FrameComposer> composer_;  // the published pictures
  std::unique_ptr<Bios> bios_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<Keyboard> keyboard_;
  HostFrontend* host_ = nullptr;
  std::vector<FrameSink*> frameSinks_;
  std::vector<ClockListener*> clockListeners_;

  std::uint64_t virtualNowUs_ = 0;
  // Real clock: host time (steady clock, ns) at which the clock reads 0, and at which the
  // schedule of sleeps put machine time 0; the clock starts later by the host time it did
  // not count and that sleeps have yet to make up for.
  std::int64_t clockStartNs_ = 0;
  std::int64_t scheduleStartNs_ = 0;
  std::uint64_t waitSteps_ = 0;
  std::uint64_t lastRefreshIndex_ = 0;
  std::uint64_t lastPublishedGeneration_ = UINT64_MAX;
  std::uint64_t lastPollGeneration_ = UINT64_MAX;
  int idlePollRun_ = 0;
  std::uint32_t startTicks_ = 0;
  bool lastRetraceState_ = false;

  std::deque<HostEvent> events_;
  int interruptsDisabled_ = 0;
  bool inInterrupt_ = false;
  InterruptHandler vectors_[256] = {};

  struct ExitProc {
    int id;
    std::function<void()> proc;
  };
  std::vector<ExitProc> exitProcs_;
  int nextExitProcId_ = 1;
  bool exitProcsRun_ = false;

  bool displayAvailable_ = true;
  PictureWriter pictureWriter_;
  std::mt19937 rng_;
  std::string* stdoutCapture_ = nullptr;
  std::string* stderrCapture_ = nullptr;
  Frame scratchFrame_;
  Machine* previous_ = nullptr;
};

// The current machine, for the program's code: pc().ega(), pc().delayMs(150).
inline Machine& pc() {
  return Machine::current();
}
