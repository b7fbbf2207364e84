#include "host/replay.h"

#include <cstdio>
#include <exception>

#include "host/exit_codes.h"

namespace {

// The request of the run that EndRunForReplay is ending, until RunProgramOnce takes it.
std::optional<ReplayRequest> pendingReplay;

// The moment as --start would name it, for messages.
std::string MomentText(const RunMoment& when) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(when.offsetUs) / 1e6);
  if (when.scene == 0) return seconds;
  std::string text = "scene:" + std::to_string(when.scene);
  if (when.offsetUs != 0) text += std::string("+") + seconds;
  return text;
}

}  // namespace

// A halt like any other, so that everything on the way unwinds as it does for one.
void EndRunForReplay(Machine& machine, std::optional<RunMoment> start) {
  pendingReplay = ReplayRequest{start, ReadLectureSettings()};
  machine.halt(0);
}

RunOutcome RunProgramOnce(Machine& machine, const ProgramHooks& program,
                          const std::vector<std::string>& args) {
  pendingReplay.reset();
  try {
    const int code = program.main(args);
    machine.runExitProcs();
    return {code, std::nullopt};
  } catch (const MachineHalt& halt) {
    RunOutcome ended{halt.code, pendingReplay};
    pendingReplay.reset();
    return ended;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quintor: internal error: %s\n", e.what());
    machine.runExitProcs();
    return {kInternalErrorExitCode, std::nullopt};
  }
}

HostOptions ReplayOptions(const HostOptions& options, const ReplayRequest& replay) {
  HostOptions again = options;
  again.start = replay.start;
  again.startText = replay.start ? MomentText(*replay.start) : "";
  return again;
}

int RunWithReplays(const std::function<RunOutcome(const std::optional<ReplayRequest>&)>& run,
                   const std::function<void()>& reset) {
  RunOutcome outcome = run(std::nullopt);
  while (outcome.replay) {
    const ReplayRequest request = *outcome.replay;
    reset();
    outcome = run(request);
  }
  return outcome.exitCode;
}
