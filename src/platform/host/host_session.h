#pragma once
// One run's host side, chosen by the host options: the frontend (window or headless), the
// recordings (GIF, WAV), the scheduled key presses and screenshots, and the progress
// report of a headless run, and the lecture's texts they share. It is attached to the
// machine before the program starts and finished after the program ends, however it ends.

#include <memory>
#include <optional>
#include <string>

#include "host/lecture_shape.h"
#include "host/options.h"
#include "host/stop_signals.h"
#include "machine/machine.h"

class HostSession {
 public:
  // The stop signals that stopSignals catches (installed before any output is made, and
  // kept until after all are finished) reach the program as Esc. shape: the lecture the
  // program plays.
  HostSession(const HostOptions& options, const LectureShape& shape, StopSignals& stopSignals);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // The machine such a run needs: the virtual clock headless (the real one with
  // --realtime and in a window), the time limit, seed 1 headless unless --seed.
  static MachineOptions MachineOptionsFor(const HostOptions& options);

  // Reads the lecture's texts, creates the recordings, opens the frontend and attaches
  // everything to machine (the outputs were checked with CheckRunOutputs before). False with
  // the reason when a recording cannot be created; none is left then. A window host without
  // a display tells the machine so; the program then fails to open graphics mode.
  bool attach(Machine& machine, std::string& error);

  // After the program ended with exitCode: completes the recordings, reports what did not
  // happen, detaches from the machine. Returns the process's exit code: the program's, or
  // when that is 0, 128 + the stop signal that ended the run, or kOutputFailedExitCode when
  // an output could not be written.
  int finish(int exitCode);

  // After finish: the scene a replay should run up to (0: the very start), when the viewer
  // asked for one (the window's previous-scene and restart keys).
  std::optional<int> replayScene() const { return replayScene_; }
  // Whether the window was in full screen when the run ended.
  bool fullscreen() const;

 private:
  struct Parts;
  HostOptions options_;
  LectureShape shape_;
  StopSignals& stopSignals_;
  Machine* machine_ = nullptr;
  std::unique_ptr<Parts> parts_;
  std::optional<int> replayScene_;
};
