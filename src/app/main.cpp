// quintor [host options] [step] [delay]: the host takes its options (those beginning with
// "--"), builds the machine and its host side, maps drive C:, runs the program's own entry
// with the remaining arguments and finishes the recordings however the program ends.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "dos/dos_drives.h"
#include "engine/program_entry.h"
#include "host/exit_codes.h"
#include "host/host_session.h"
#include "host/options.h"
#include "machine/machine.h"
#include "scenes/scene_list.h"

namespace {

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
int RunProgram(Machine& machine, const std::vector<std::string>& args) {
  try {
    const int code = ProgramMain(args, TheLecture());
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

int Run(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "quintor: %s\nquintor: quintor --help lists the host options\n",
                 error.c_str());
    return kBadUsageExitCode;
  }
  if (options.help) {
    std::fputs(HostUsage().c_str(), stdout);
    return 0;
  }
  Machine machine(HostSession::MachineOptionsFor(options));
  HostSession session(options);
  if (!MapDriveC(options, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    return kBadUsageExitCode;
  }
  if (!session.attach(machine, error)) {
    std::fprintf(stderr, "quintor: %s\n", error.c_str());
    return kOutputFailedExitCode;
  }
  const int code = RunProgram(machine, options.programArgs);
  return session.finish(code);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quintor: internal error: %s\n", e.what());
    return kInternalErrorExitCode;
  }
}
