// quintor [host options] [step] [delay]: the host learns the lecture's shape from the
// program, takes its options (those beginning with "--"), builds the machine and its host
// side, maps drive C:, runs the program's own entry with the remaining arguments and
// finishes the recordings however the program ends. A viewer's jump back in the window ends
// the run, resets the program and runs it again in this process (host/replay.h).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "dos/dos_drives.h"
#include "engine/program_entry.h"
#include "host/exit_codes.h"
#include "host/host_session.h"
#include "host/lecture_shape.h"
#include "host/options.h"
#include "host/process_setup.h"
#include "host/replay.h"
#include "host/run_start.h"
#include "host/stop_signals.h"
#include "machine/machine.h"
#include "scenes/scene_list.h"
#include "scenes/scenes_reset.h"

namespace {

// What the host is told of the lecture: its scenes, by their own names.
LectureShape ShapeOf(const Lecture& lecture) {
  LectureShape shape;
  for (const SceneEntry& scene : lecture.scenes) shape.sceneNames.emplace_back(scene.name);
  return shape;
}

// Drive C: is the --drive directory or the working directory; the program starts in the
// working directory's place on it (C:\ when that lies outside).
bool MapDriveC(const HostOptions& options, std::string& error) {
  std::error_code ec;
  const std::string workingDir = std::filesystem::current_path(ec).string();
  if (ec) {
    error = "the working directory: " + ec.message();
    return false;
  }
  return DosInit(options.driveCPath.empty() ? workingDir : options.driveCPath, workingDir, &error);
}

// One run of the program on a fresh machine, its host side kept for the next.
RunOutcome RunOnce(const HostOptions& options, const LectureShape& shape, const Lecture& lecture,
                   StopSignals& stopSignals, HostSession::Kept& kept,
                   const std::optional<ReplayRequest>& replay) {
  const HostOptions runOptions = replay ? ReplayOptions(options, *replay) : options;
  Machine machine(HostSession::MachineOptionsFor(runOptions));
  HostSession session(runOptions, shape, stopSignals, kept, replay);
  std::string error;
  RunOutcome run;
  if (!MapDriveC(runOptions, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    run.exitCode = kBadUsageExitCode;
  } else if (!session.attach(machine, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    run.exitCode = kOutputFailedExitCode;
  } else {
    const ProgramHooks program{
        [&](const std::vector<std::string>& args) { return ProgramMain(args, lecture); }, {}};
    run = RunProgramOnce(machine, program, runOptions.programArgs);
    run.exitCode = session.finish(run);
  }
  ResetDos();
  return run;
}

int Run(int argc, char** argv) {
  const Lecture lecture = TheLecture();
  const LectureShape shape = ShapeOf(lecture);
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), shape.sceneCount(),
                        options, error)) {
    std::fprintf(stderr, "quintor: %s\nquintor: quintor --help lists the host options\n",
                 error.c_str());
    return kBadUsageExitCode;
  }
  if (options.help) {
    std::fputs(HostUsage(shape.sceneCount()).c_str(), stdout);
    return 0;
  }
  // Caught before the first file is made and until the last is removed, so that no stop
  // signal ends the process with a temporary file or directory left.
  StopSignals stopSignals;
  if (const int code = CheckOutputsAndTidy(options, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    return code;
  }
  PrivateDrive drive;
  DriveLock driveLock;
  if (!PrepareDrive(options, drive, driveLock, error)) {
    std::fprintf(stderr, "quintor: drive C: %s\n", error.c_str());
    return kBadUsageExitCode;
  }
  HostSession::Kept kept;
  return RunWithReplays(
      [&](const std::optional<ReplayRequest>& replay) {
        return RunOnce(options, shape, lecture, stopSignals, kept, replay);
      },
      &ResetProgram);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProcess();
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quintor: internal error: %s\n", e.what());
    return kInternalErrorExitCode;
  }
}
