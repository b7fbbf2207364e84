// The whole lecture rendered headless, as a viewer would run it: the staged program in
// its stage directory, with and without a GIF recording. Reports whole-process time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Handed to posix_spawn so that the child runs with this process's environment.
extern char** environ;

namespace {

const std::string kStage = QUINTOR_STAGE_DIR;

// Returns the program's exit code, or -1 when it could not be started or did not exit normally, as
// when a signal ended it. argv points into the strings of args, so args must not change once the
// loop has run.
int RunQuintor(std::vector<std::string> args) {
  args.insert(args.begin(), kStage + "/quintor");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const std::filesystem::path previous = std::filesystem::current_path();
  // The child inherits the working directory at the spawn, so it is switched just for that call
  // and put back before waiting.
  std::filesystem::current_path(kStage);
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::current_path(previous);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_LectureHeadless(benchmark::State& state) {
  for (auto _ : state) {
    if (RunQuintor({"--headless"}) != 0) state.SkipWithError("the run failed");
  }
}
// The work is done in a child process, so wall-clock time is what counts here, not this process's
// CPU time.
BENCHMARK(BM_LectureHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LectureRecorded(benchmark::State& state) {
  for (auto _ : state) {
    if (RunQuintor({"--headless", "--record=/tmp/quintor-bench.gif",
                    "--audio=/tmp/quintor-bench.wav"}) != 0)
      state.SkipWithError("the run failed");
  }
}
BENCHMARK(BM_LectureRecorded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
