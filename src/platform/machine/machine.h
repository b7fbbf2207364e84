#pragma once
// The emulated PC. Machine owns the devices and the clock, delivers host events as
// interrupts at the program's safe points, and ends the program through halt(). The
// program runs on one thread; time is either the host's real clock or a virtual clock
// that moves only when the program waits, which makes a run deterministic. Its parts stand
// in units of their own: the clock (machine_clock.h), the interrupt queue, frame
// publishing, the exit procedures; the devices answer the I/O ports they attach to
// (bus/ports.h).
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
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bios/keyboard.h"
#include "bus/bus.h"
#include "bus/ports.h"
#include "ega/frame.h"
#include "machine/exit_procedures.h"
#include "machine/frame_publisher.h"
#include "machine/interrupt_queue.h"
#include "machine/machine_clock.h"

class Ega;
class Bios;
class Speaker;
class InputStatusPort;

// Thrown by Machine::halt and caught by the host's main; the only exception in the system.
struct MachineHalt {
  int code;
};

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

// Told about the passing of time at every step of a wait; nextDeadlineUs lets the virtual
// clock stop exactly at a deadline.
class ClockListener {
 public:
  virtual ~ClockListener() = default;
  virtual std::uint64_t nextDeadlineUs() const { return UINT64_MAX; }
  virtual void timeReached(std::uint64_t nowUs) = 0;
};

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
  static constexpr int kRefreshRateHz = MachineClock::kRefreshRateHz;
  static constexpr int kHaltTimeLimitCode = 124;

  explicit Machine(const MachineOptions& options = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The machine the program runs on (the most recently constructed one still alive).
  static Machine& current();
  static bool exists();

  // The machine as constructed with options, in the memory it has: every device as at power
  // on, time 0, no host, sink, listener, exit procedure or capture. For running many short
  // programs (fuzz inputs) without allocating a PC for each.
  void reset(const MachineOptions& options);

  Ega& ega() { return *ega_; }
  Bios& bios() { return *bios_; }
  Speaker& speaker() { return *speaker_; }
  Keyboard& keyboard() { return *keyboard_; }

  void attachHost(HostFrontend* host) { host_ = host; }
  void addFrameSink(FrameSink* sink) { publisher_.addSink(sink); }
  void removeFrameSink(FrameSink* sink) { publisher_.removeSink(sink); }
  void addClockListener(ClockListener* listener);
  void removeClockListener(ClockListener* listener);

  // --- time and waits (machine_waits.cpp) ---
  ClockKind clockKind() const { return clock_.kind(); }
  // Real clock: machine time 0 is now. The host calls it when the program is about to
  // start, so that opening a window costs the program nothing.
  void restartClock() { clock_.restart(); }
  std::uint64_t nowUs() override { return clock_.nowUs(); }
  // BIOS day tick count (0040:006C) at the current time, without idling.
  std::uint32_t tickCountNow() override { return clock_.tickCount(); }
  // Waits until the clock reads untilUs; a safe point.
  void waitUntil(std::uint64_t untilUs);
  void delayMs(std::uint32_t ms) { waitUntil(nowUs() + std::uint64_t{ms} * 1000); }
  // Waits for the start of the next display refresh; a safe point.
  void waitRetrace();
  // A poll that found nothing new (same tick count, empty keyboard buffer, unchanged
  // retrace bit). A busy-wait costs no host time: after a few such polls in a row with
  // nothing drawn the clock moves on to nextChangeUs (or the next interrupt); a single
  // poll costs a few microseconds, as on a working CPU.
  void idlePoll(std::uint64_t nextChangeUs) override;
  // The program got somewhere (a poll found something new, a file was read or written):
  // the next idle poll starts a new run.
  void noteProgress() override { idlePollRun_ = 0; }
  std::uint64_t nextTickUs() override { return clock_.nextTickUs(); }
  // Changes the clock at the current machine time, which goes on from where it is: to
  // Virtual to run ahead as fast as the program draws, to Real to go on at the host's pace.
  void setClockKind(ClockKind clock) { clock_.setKind(clock); }
  // Real clock: host time that passed while the host held the program (a pause) does not
  // count as machine time.
  void skipHostTime(std::chrono::nanoseconds held) { clock_.skipHostTime(held); }

  // --- interrupts ---
  void queueHostEvent(const HostEvent& event) { interrupts_.queue(event); }
  // Delivers queued host events as interrupts unless they are disabled; publishes a frame
  // when a refresh is due.
  void safePoint() override;
  void disableInterrupts() { interrupts_.disable(); }
  void enableInterrupts() { interrupts_.enable(); }
  bool interruptsEnabled() const { return interrupts_.enabled(); }
  InterruptHandler getIntVec(int vector) const { return interrupts_.vector(vector); }
  void setIntVec(int vector, InterruptHandler handler) { interrupts_.setVector(vector, handler); }
  // Raises a software interrupt: runs the handler installed on the vector.
  void intr(int vector) { interrupts_.raise(vector); }

  // --- ports and memory ---
  void outb(std::uint16_t port, std::uint8_t value) { ports_.write(port, value); }
  std::uint8_t inb(std::uint16_t port) { return ports_.read(port); }
  std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset);
  void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

  // --- display publication ---
  // Composes the visible picture (graphics page or text screen) as the viewer sees it.
  void composeVisible(Frame& out) const { publisher_.composeVisible(out); }
  // Tells the sinks about the current picture now if it changed since the last frame.
  void publishFrame() { publisher_.publish(); }
  // Hands the current picture to sink now: a sink that joins in the middle of a run starts
  // with what is on the screen.
  void showPictureTo(FrameSink& sink) { publisher_.showPictureTo(sink); }
  // True once a frame showing the display memory of this generation (Ega::generation) or
  // a later one has been published.
  bool pictureShown(std::uint64_t generation) const { return publisher_.pictureShown(generation); }

  // --- the host's display and picture files ---
  // False when the host has no display to open (the window host without a screen): the
  // graphics library then reports that no graphics hardware was found.
  bool displayAvailable() const { return displayAvailable_; }
  void setDisplayAvailable(bool available) { displayAvailable_ = available; }
  // The visible picture as a PNG file's bytes, made by the host's encoder (empty without
  // one), for the program to save as a file of its own.
  using PictureEncoder = FramePublisher::PictureEncoder;
  void setPictureEncoder(PictureEncoder encoder) {
    publisher_.setPictureEncoder(std::move(encoder));
  }
  std::vector<std::uint8_t> encodeVisiblePicture() { return publisher_.encodeVisiblePicture(); }

  // --- program end ---
  // Runs the exit procedures (last added first) and unwinds to the host's main with code.
  [[noreturn]] void halt(int code);
  // Runs the exit procedures once, for a program that ends by returning from its entry.
  void runExitProcs();
  int addExitProc(std::function<void()> proc) { return exitProcs_.add(std::move(proc)); }
  void removeExitProc(int id) { exitProcs_.remove(id); }

  // --- random numbers ---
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
  void checkTimeLimit();
  // Real clock: host work (listeners, frames, interrupts) costs no machine time, unless the
  // program waited inside it (an interrupt handler's own wait).
  struct HostWorkStart {
    std::uint64_t us;
    std::uint64_t waitSteps;
  };
  HostWorkStart startHostWork();
  void endHostWork(HostWorkStart start);
  // The devices on their ports and the BIOS's keyboard service on its vector.
  void wireDevices();

  MachineOptions options_;
  std::unique_ptr<Ega> ega_;
  std::unique_ptr<Bios> bios_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<Keyboard> keyboard_;
  MachineClock clock_;  // started once the devices are there
  std::unique_ptr<InputStatusPort> inputStatus_;
  PortMap ports_;
  FramePublisher publisher_;
  InterruptQueue interrupts_;
  ExitProcedures exitProcs_;
  HostFrontend* host_ = nullptr;
  std::vector<ClockListener*> clockListeners_;

  std::uint64_t waitSteps_ = 0;
  std::uint64_t lastPollGeneration_ = UINT64_MAX;
  int idlePollRun_ = 0;

  bool displayAvailable_ = true;
  std::mt19937 rng_;
  std::string* stdoutCapture_ = nullptr;
  std::string* stderrCapture_ = nullptr;
  Machine* previous_ = nullptr;
};

// The current machine, for the program's code: pc().ega(), pc().delayMs(150).
inline Machine& pc() {
  return Machine::current();
}
