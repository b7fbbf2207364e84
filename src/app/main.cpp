// quintor [host options] [step] [delay]: the host learns the lecture's shape from the
// program, takes its options (those beginning with "--"), builds the machine and its host
// side, maps drive C:, runs the program's own entry with the remaining arguments and
// finishes the recordings however the program ends. A viewer's jump back in the window ends
// the run and starts the process again to replay it.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "dos/dos_drives.h"
#include "engine/program_entry.h"
#include "host/data_dir.h"
#include "host/exit_codes.h"
#include "host/host_session.h"
#include "host/lecture_shape.h"
#include "host/options.h"
#include "host/private_drive.h"
#include "host/run_control.h"
#include "host/stop_signals.h"
#include "machine/machine.h"
#include "scenes/scene_list.h"

namespace {

// What the host is told of the lecture: its scenes, by their own names.
LectureShape ShapeOf(const Lecture& lecture) {
  LectureShape shape;
  for (const SceneEntry& scene : lecture.scenes) shape.sceneNames.emplace_back(scene.name);
  return shape;
}

// Installed, drive C: is a private directory with a copy of the lecture's data, unless
// --drive names one (which then gets the data it lacks).
bool PrepareInstalledDrive(HostOptions& options, PrivateDrive& drive, std::string& error) {
  const std::string data = InstalledDataDir();
  if (data.empty()) return true;
  if (options.driveCPath.empty()) {
    if (!drive.create(&error)) return false;
    options.driveCPath = drive.path();
  }
  return CopyDriveFiles({data, InstalledProgramDir()}, options.driveCPath, &error);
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

// Runs the program to its end; a halt anywhere inside unwinds to here with its code.
int RunProgram(Machine& machine, const Lecture& lecture, const std::vector<std::string>& args) {
  try {
    const int code = ProgramMain(args, lecture);
    machine.runExitProcs();
    return code;
  } catch (const MachineHalt& halt) {
    return halt.code;  // the exit procedures ran before the unwinding
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quintor: internal error: %s\n", e.what());
    machine.runExitProcs();
    return kInternalErrorExitCode;
  }
}

int Run(int argc, char** argv, std::optional<std::vector<std::string>>& replay) {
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
  const HostOptions given = options;
  // Caught before the first file is made and until the last is removed, so that no stop
  // signal ends the process with a temporary file or directory left.
  StopSignals stopSignals;
  PrivateDrive drive;
  if (!PrepareInstalledDrive(options, drive, error)) {
    std::fprintf(stderr, "quintor: drive C: %s\n", error.c_str());
    return kBadUsageExitCode;
  }
  Machine machine(HostSession::MachineOptionsFor(options));
  HostSession session(options, shape, stopSignals);
  if (!MapDriveC(options, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    return kBadUsageExitCode;
  }
  if (!session.attach(machine, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    return kOutputFailedExitCode;
  }
  const int code = session.finish(RunProgram(machine, lecture, options.programArgs));
  if (session.replayScene())
    replay = ReplayArguments(given, *session.replayScene(), session.fullscreen());
  ResetDos();
  return code;
}

// Starts this program again with args, in place of this process; returns only on failure.
int Replay(const char* argv0, const std::vector<std::string>& args) {
  std::vector<std::string> all = {argv0};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "quintor: cannot start the replay: %s\n", std::strerror(errno));
  return kInternalErrorExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::optional<std::vector<std::string>> replay;
    const int code = Run(argc, argv, replay);
    return replay ? Replay(argv[0], *replay) : code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quintor: internal error: %s\n", e.what());
    return kInternalErrorExitCode;
  }
}
