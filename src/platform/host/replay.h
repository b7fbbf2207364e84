#pragma once
// Jumps back in the lecture, inside the running process, for every host (the window's PgUp
// and Home, a page's chapters). The run is deterministic, so an earlier moment is reached by
// running the program again from its start-up state, ahead on the virtual clock and showing
// nothing until the moment, as --start does:
//
//   1. On the program's thread, the host ends the run where it is with EndRunForReplay:
//      the exit procedures run and the program's stack unwinds as in a halt.
//   2. The host finishes the run's side of itself (RunProgramOnce returned): a replay
//      drops what the run was recording, since the replay records it again.
//   3. ProgramHooks::reset puts every module of the program and of the platform back to its
//      start-up state (drive C: is then mapped again), and a fresh Machine is built.
//   4. The program runs again; the run control keeps the viewer dark until the request's
//      start moment and puts the request's settings back when it shows.
//
// What carries over is explicit: the lecture's settings that the viewer changed with its
// keys (LectureSettings: the pace of + and -, the sound effects of S), read when the run
// ends and put back when the replay shows; and what the host keeps outside the Machine (the
// window with its size, place and full screen, the host's sound and its mute), which simply
// outlives the runs. Nothing else of the ended run reaches the replay: a replay in the
// process is a fresh process's run with the same start, byte for byte.
//
// RunWithReplays puts the steps together for a host whose runs are calls of its own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "announce/lecture_settings.h"
#include "host/options.h"
#include "machine/machine.h"

// The program as the host runs it, as often as the viewer jumps back.
struct ProgramHooks {
  // The program's entry with its arguments, on the current Machine; returns its exit code.
  // A halt unwinds through it.
  std::function<int(const std::vector<std::string>& args)> main;
  // Every module of the program and of the platform back to its start-up state.
  std::function<void()> reset;
};

// Where a replay goes, and what it puts back there.
struct ReplayRequest {
  std::optional<RunMoment> start;           // none: the very start, shown at once
  std::optional<LectureSettings> settings;  // as the viewer left them in the ended run
};

// Ends the program's run on machine for a replay to start: the settings are read now, and
// the machine halts (the exit procedures run, the program unwinds) with the request noted
// for RunProgramOnce to report.
[[noreturn]] void EndRunForReplay(Machine& machine, std::optional<RunMoment> start);

// The outcome of one run of the program.
struct RunOutcome {
  int exitCode = 0;
  std::optional<ReplayRequest> replay;  // set when the run was ended for a replay
};

// Runs the program on machine (the current one) to its end, however it ends: its return, a
// halt (the exit procedures ran before the unwinding), a replay, or an internal error
// (reported on standard error, exit code 70).
RunOutcome RunProgramOnce(Machine& machine, const ProgramHooks& program,
                          const std::vector<std::string>& args);

// The host options of a replay: those of the first run with the request's start moment.
HostOptions ReplayOptions(const HostOptions& options, const ReplayRequest& replay);

// Runs the program first as the host options say (run gets no request), then, as long as
// a run ends for a replay, resets the program and runs again with that request. run builds
// the run's Machine and host side, runs the program with RunProgramOnce and finishes the
// host side. Returns the exit code of the last run.
int RunWithReplays(const std::function<RunOutcome(const std::optional<ReplayRequest>&)>& run,
                   const std::function<void()>& reset);
