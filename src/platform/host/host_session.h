#pragma once
// One run's host side, chosen by the host options: the frontend (window or headless), the
// recordings (GIF, WAV), the scheduled key presses and screenshots, and the progress
// report of a headless run, and the lecture's texts they share. It is attached to the
// machine before the program starts and finished after the program ends, however it ends.
// What outlives a run for the replays after it (host/replay.h) is kept in a Kept: the
// lecture's texts, read once, and the window and the sound device, with all the viewer set
// on them (size, place, full screen, mute).

#include <memory>
#include <optional>
#include <string>

#include "host/lecture_shape.h"
#include "host/options.h"
#include "host/replay.h"
#include "host/stop_signals.h"
#include "machine/machine.h"

class HostSession {
 public:
  class Kept {
   public:
    Kept();
    ~Kept();
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

   private:
    friend class HostSession;
    struct Parts;
    std::unique_ptr<Parts> parts_;
  };

  // The stop signals that stopSignals catches (installed before any output is made, and
  // kept until after all are finished) reach the program as Esc. shape: the lecture the
  // program plays. replay: the request this run replays (none for the first run).
  HostSession(const HostOptions& options, const LectureShape& shape, StopSignals& stopSignals,
              Kept& kept, const std::optional<ReplayRequest>& replay = std::nullopt);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // The machine such a run needs: the virtual clock headless (the real one with
  // --realtime and in a window), the time limit, seed 1 headless unless --seed.
  static MachineOptions MachineOptionsFor(const HostOptions& options);

  // Reads the lecture's texts (the first run), creates the recordings, opens the frontend
  // (the window: the first run) and attaches everything to machine (the outputs were checked
  // with CheckRunOutputs before). False with the reason when a recording cannot be created;
  // none is left then. A window host without a display tells the machine so; the program
  // then fails to open graphics mode.
  bool attach(Machine& machine, std::string& error);

  // After the program's run ended: completes the recordings, reports what did not happen,
  // detaches from the machine. Returns the process's exit code: the program's, or when that
  // is 0, 128 + the stop signal that ended the run, kDisplayLostExitCode when the window's
  // display was lost, or kOutputFailedExitCode when an output could not be written. A run
  // ended for a replay drops its recordings (the replay makes them again) and reports
  // nothing.
  int finish(const RunOutcome& run);

 private:
  void attachWindow(Machine& machine);
  void detach();

  struct Parts;
  HostOptions options_;
  LectureShape shape_;
  StopSignals& stopSignals_;
  Kept& kept_;
  std::optional<ReplayRequest> replay_;
  Machine* machine_ = nullptr;
  std::unique_ptr<Parts> parts_;
};
