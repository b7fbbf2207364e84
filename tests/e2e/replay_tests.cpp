// A jump back replays the run in the same process: the program's run is ended in the middle
// of the lecture, the program reset, a fresh machine built and the run taken again to the
// moment, as the host does for the window's PgUp and Home. From that moment the replay is
// a fresh process's run with the same start, byte for byte: its pictures, recordings and
// program output, and the frame and music files on drive C: when both are stopped in the
// middle (the lecture erases them at its end), the fresh process starting on a copy of the
// drive as the ended run left it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "announce/announcements.h"
#include "dos/dos_drives.h"
#include "engine/program_entry.h"
#include "host/host_session.h"
#include "host/lecture_shape.h"
#include "host/options.h"
#include "host/replay.h"
#include "host/stop_signals.h"
#include "machine/machine.h"
#include "scenes/scene_list.h"
#include "scenes/scenes_reset.h"
#include "support/temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;  // name: bytes

const std::set<std::string> kDataFiles = {"quintor.win", "250gto.pcx", "EURO.CHR", "GOTH.CHR",
                                          "LCOM.CHR",    "LITT.CHR",   "SANS.CHR", "SCRI.CHR",
                                          "SIMP.CHR",    "TRIP.CHR",   "TSCR.CHR"};

// The files the lecture wrote on the drive.
Files WrittenFiles(const fs::path& drive) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(drive)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || kDataFiles.contains(name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// Ends the run for a replay to `to` once `at` has passed in scene atScene, as a jump back
// of the viewer's does (through the window's moves, on the program's thread). In the replay
// it notes when the moment jumped to came.
class JumpBack : public ClockListener, public AnnouncementListener {
 public:
  JumpBack(Machine& machine, int atScene, std::uint64_t atUs, std::optional<RunMoment> to)
      : machine_(machine), atScene_(atScene), atUs_(atUs), to_(to) {}
  void sceneStarted(int scene) override {
    if (scene == atScene_) dueUs_ = machine_.nowUs() + atUs_;
    if (to_ && scene == to_->scene && movedUs == 0) movedUs = machine_.nowUs();
  }
  // The replay's side: ends nothing.
  void watchOnly() { atScene_ = 0; }
  std::uint64_t movedUs = 0;  // when the moment jumped to came
  std::uint64_t nextDeadlineUs() const override { return dueUs_; }
  void timeReached(std::uint64_t nowUs) override {
    if (nowUs >= dueUs_) EndRunForReplay(machine_, to_);
  }

 private:
  Machine& machine_;
  int atScene_;
  std::uint64_t atUs_;
  std::optional<RunMoment> to_;
  std::uint64_t dueUs_ = UINT64_MAX;
};

struct Jump {
  const char* name;
  int atScene;
  double atSeconds;
  std::optional<RunMoment> to;  // none: the very start
};

void PrintTo(const Jump& jump, std::ostream* out) {
  *out << jump.name;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
  return inA && inB &&
         std::equal(std::istreambuf_iterator<char>(inA), {}, std::istreambuf_iterator<char>(inB),
                    {});
}

// What a run left: its exit code, its program output and the files on its drive.
struct RunResult {
  int exitCode = -1;
  std::string output;
  Files drive;
  std::string messages;       // standard error
  std::uint64_t startUs = 0;  // the replay's: when the moment jumped to came
};

class JumpReplayTest : public TempDirTest, public ::testing::WithParamInterface<Jump> {
 protected:
  JumpReplayTest() : TempDirTest("replay") {}
  void TearDown() override {
    ResetProgram();
    TempDirTest::TearDown();
  }

  // The host options of both runs, the outputs in directory out; a replay stopped at
  // limitSeconds of its machine time.
  std::vector<std::string> Args(const std::string& out, std::optional<int> limitSeconds) const {
    fs::create_directories(path(out));
    std::vector<std::string> args = {"--headless", "--record=" + path(out) + "/run.gif",
                                     "--audio=" + path(out) + "/run.wav",
                                     "--subtitles=" + path(out) + "/run"};
    for (int n = 2; n <= 25; n += 3)
      args.push_back("--screenshot=scene:" + std::to_string(n) + "+4:" + path(out) + "/scene" +
                     std::to_string(n) + ".png");
    if (limitSeconds) args.push_back("--time-limit=" + std::to_string(*limitSeconds));
    return args;
  }

  // The lecture headless in this process, ended by the jump and replayed (stopped at
  // limitSeconds when given); the drive as the ended run left it is copied to `reference`.
  RunResult RunWithTheJump(const Jump& jump, const std::string& out,
                           std::optional<int> limitSeconds, const std::string& reference) {
    const fs::path drive = path(out + "-drive");
    fs::create_directory(drive);
    for (const std::string& name : kDataFiles) fs::copy_file(StageDir() + "/" + name, drive / name);
    LectureShape shape;
    for (const SceneEntry& scene : TheLecture().scenes) shape.sceneNames.emplace_back(scene.name);
    HostOptions first, replayed;
    std::string error;
    RunResult result;
    if (!ParseHostOptions(Args(out, std::nullopt), shape.sceneCount(), first, error) ||
        !ParseHostOptions(Args(out, limitSeconds), shape.sceneCount(), replayed, error)) {
      ADD_FAILURE() << error;
      return result;
    }
    StopSignals stopSignals;
    HostSession::Kept kept;
    int runs = 0;
    ::testing::internal::CaptureStderr();
    result.exitCode = RunWithReplays(
        [&](const std::optional<ReplayRequest>& replay) {
          ++runs;
          const HostOptions runOptions = replay ? ReplayOptions(replayed, *replay) : first;
          Machine machine(HostSession::MachineOptionsFor(runOptions));
          HostSession session(runOptions, shape, stopSignals, kept, replay);
          RunOutcome outcome{-1, std::nullopt};
          if (!DosInit(drive.string(), drive.string(), &error) || !session.attach(machine, error)) {
            ADD_FAILURE() << error;
            return outcome;
          }
          JumpBack jumpBack(machine, jump.atScene, static_cast<std::uint64_t>(jump.atSeconds * 1e6),
                            jump.to);
          if (replay) jumpBack.watchOnly();
          machine.addClockListener(&jumpBack);
          AddAnnouncementListener(&jumpBack);
          std::string output;
          machine.captureStdout(&output);
          const ProgramHooks program{
              [](const std::vector<std::string>& a) { return ProgramMain(a, TheLecture()); }, {}};
          outcome = RunProgramOnce(machine, program, runOptions.programArgs);
          outcome.exitCode = session.finish(outcome);
          machine.removeClockListener(&jumpBack);
          RemoveAnnouncementListener(&jumpBack);
          if (replay) {
            result.output = output;
            result.drive = WrittenFiles(drive);
            result.startUs = jumpBack.movedUs;
          }
          ResetDos();
          return outcome;
        },
        [&] {
          fs::copy(drive, path(reference));
          ResetProgram();
        });
    result.messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs, 2) << result.messages;
    return result;
  }

  // A fresh process on the drive `reference`, with the jump's start.
  RunResult FreshProcess(const Jump& jump, const std::string& out, std::optional<int> limitSeconds,
                         const std::string& reference) {
    std::vector<std::string> args = Args(out, limitSeconds);
    if (jump.to) args.push_back("--start=scene:" + std::to_string(jump.to->scene));
    const ProgramRun run = RunProgram(StageDir() + "/quintor", args, path(reference));
    return {run.exitCode, run.out, WrittenFiles(path(reference)), run.err};
  }

  // The English subtitles and the chapters come from beside the program, which the test's
  // own run does not have: the Russian subtitles, the GIF, the sound and the pictures.
  void ExpectSameOutputs(const std::string& fresh, const std::string& replayed) {
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(path(fresh))) {
      const std::string name = entry.path().filename().string();
      if (name == "run.en.vtt") continue;
      ++compared;
      EXPECT_TRUE(SameBytes(entry.path(), path(replayed + "/" + name))) << name << " differs";
    }
    EXPECT_GE(compared, 3);
  }
};

// The whole lecture from the moment: the recordings, the pictures and the output. Then,
// stopped 40 s after the moment while the lecture's frames and music are on the drive
// (it erases them at its end): those files and the recordings so far.
TEST_P(JumpReplayTest, FromTheMomentJumpedToIsAFreshProcessRunByteForByte) {
  const Jump& jump = GetParam();
  const RunResult replayed = RunWithTheJump(jump, "replayed", std::nullopt, "reference");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.messages;
  ASSERT_TRUE(fs::exists(path("reference/noname.mgm"))) << "the ended run wrote the first frame";
  const RunResult fresh = FreshProcess(jump, "fresh", std::nullopt, "reference");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.messages;
  EXPECT_EQ(replayed.output, fresh.output);
  ExpectSameOutputs("fresh", "replayed");

  const int limit = static_cast<int>(replayed.startUs / 1'000'000) + 40;
  SCOPED_TRACE(testing::Message() << "stopped at " << limit << " s");
  const RunResult stopped = RunWithTheJump(jump, "stopped", limit, "stopped-reference");
  ASSERT_EQ(stopped.exitCode, 124) << stopped.messages;
  const RunResult freshStopped = FreshProcess(jump, "fresh-stopped", limit, "stopped-reference");
  ASSERT_EQ(freshStopped.exitCode, 124) << freshStopped.messages;
  EXPECT_EQ(stopped.output, freshStopped.output);
  ExpectSameOutputs("fresh-stopped", "stopped");
  EXPECT_TRUE(freshStopped.drive.contains("noname.mgm"));
  EXPECT_EQ(stopped.drive, freshStopped.drive);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpReplayTest,
    ::testing::Values(Jump{"PgUpInScene5ToItsStart", 5, 3.0, RunMoment{5, 0}},
                      Jump{"PgUpEarlyInScene12ToScene11", 12, 1.0, RunMoment{11, 0}},
                      Jump{"HomeInScene20", 20, 10.0, std::nullopt},
                      Jump{"PgUpInScene24ToScene23", 24, 0.5, RunMoment{23, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
