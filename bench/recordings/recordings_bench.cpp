// The whole lecture rendered headless by the staged program, plain and with each kind of
// recording: the CPU seconds the process took (user and system, all its threads), which is
// the time reported, next to the lecture's own length and the goal for each (a video in a
// tenth of the lecture's length, GIF and WAV in a thousandth). The GIF's size is reported
// next to the size gifsicle -O3 makes of it (the goal: at most 1.05 times as large).
//   build/bench/recordings_bench [--benchmark_filter=Gif]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kStage = QUINTOR_STAGE_DIR;

struct ChildRun {
  int exitCode = -1;
  double cpuSeconds = 0;
};

ChildRun Spawn(const std::string& program, std::vector<std::string> args, const std::string& dir) {
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t child = 0;
  ChildRun run;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec / 1e6;
  return run;
}

std::string Output(const std::string& name) {
  return (fs::temp_directory_path() / ("quintor-bench-" + name)).string();
}

// The lecture's length, from the WAV that covers the run's clock from start to end.
double LectureSeconds() {
  static const double seconds = [] {
    const std::string wav = Output("length.wav");
    Spawn(kStage + "/quintor", {"--headless", "--audio=" + wav}, kStage);
    const double length = static_cast<double>(fs::file_size(wav) - 44) / 2 / 44100;
    fs::remove(wav);
    return length;
  }();
  return seconds;
}

// Runs the lecture with the given outputs, reporting its CPU time against goal x length.
void RunLecture(benchmark::State& state, const std::vector<std::string>& outputs,
                double goalShare) {
  const double lecture = LectureSeconds();
  double cpu = 0;
  for (auto _ : state) {
    for (const std::string& option : outputs) fs::remove(option.substr(option.find('=') + 1));
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), outputs.begin(), outputs.end());
    const ChildRun run = Spawn(kStage + "/quintor", args, kStage);
    if (run.exitCode != 0) state.SkipWithError("the run failed");
    state.SetIterationTime(run.cpuSeconds);
    cpu = run.cpuSeconds;
  }
  state.counters["lecture_s"] = lecture;
  state.counters["cpu_share"] = cpu / lecture;
  if (goalShare > 0) state.counters["goal_share"] = goalShare;
}

void BM_Plain(benchmark::State& state) {
  RunLecture(state, {}, 0);
}

void BM_GifAndWav(benchmark::State& state) {
  const std::string gif = Output("lecture.gif");
  RunLecture(state, {"--record=" + gif, "--audio=" + Output("lecture.wav")}, 0.001);
  const std::string optimized = Output("gifsicle.gif");
  const ChildRun gifsicle = Spawn("gifsicle", {"-O3", gif, "-o", optimized}, kStage);
  state.counters["gif_bytes"] = static_cast<double>(fs::file_size(gif));
  if (gifsicle.exitCode == 0) {
    state.counters["gifsicle_O3_bytes"] = static_cast<double>(fs::file_size(optimized));
    state.counters["gif_ratio"] = state.counters["gif_bytes"] / state.counters["gifsicle_O3_bytes"];
    fs::remove(optimized);
  }
}

void BM_Mp4(benchmark::State& state) {
  RunLecture(state, {"--record=" + Output("lecture.mp4")}, 0.1);
}

void BM_Webm(benchmark::State& state) {
  RunLecture(state, {"--record=" + Output("lecture.webm")}, 0.1);
}

BENCHMARK(BM_Plain)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_GifAndWav)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Mp4)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Webm)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
