// The whole lecture run again in the same process, as the host runs it headless, after the
// program was reset: the pictures, recordings and messages of the run and the files it
// writes on drive C: while it plays are those of the process's first run, byte for byte.
// Between the two there may be a run stopped in the middle of the lecture, as a viewer's
// jump back stops one, also with other arguments and keys of the viewer; a module whose
// state outlived the reset shows as a difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "engine/program_entry.h"
#include "host/host_session.h"
#include "host/lecture_shape.h"
#include "host/options.h"
#include "host/stop_signals.h"
#include "machine/machine.h"
#include "scenes/scene_list.h"
#include "scenes/scenes_reset.h"
#include "support/temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;  // name: bytes

// The lecture's data, copied onto drive C: for every run; not looked at afterwards.
const std::set<std::string> kDataFiles = {
    "quintor.win", "250gto.pcx", "chapters.txt", "quintor.en.txt", "EURO.CHR",
    "GOTH.CHR",    "LCOM.CHR",   "LITT.CHR",     "SANS.CHR",       "SCRI.CHR",
    "SIMP.CHR",    "TRIP.CHR",   "TSCR.CHR"};

// The files the lecture wrote on the drive: frames, music, swap files of saved screens.
Files WrittenFiles(const fs::path& drive) {
  Files files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive)) {
    const std::string name = fs::relative(entry.path(), drive).string();
    if (!entry.is_regular_file() || kDataFiles.contains(name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// The written files every 10 s of machine time (a whole run erases them at its end).
class DriveWatch : public ClockListener {
 public:
  static constexpr std::uint64_t kEveryUs = 10'000'000;

  explicit DriveWatch(fs::path drive) : drive_(std::move(drive)) {}
  std::uint64_t nextDeadlineUs() const override { return nextUs_; }
  void timeReached(std::uint64_t nowUs) override {
    if (nowUs < nextUs_) return;
    seen.push_back(WrittenFiles(drive_));
    nextUs_ += kEveryUs;
  }

  std::vector<Files> seen;

 private:
  fs::path drive_;
  std::uint64_t nextUs_ = kEveryUs;
};

struct LectureRun {
  int exitCode = -1;
  std::string programOutput;  // the program's standard output
  std::string hostMessages;   // standard error: progress, warnings, the end of the run
  std::vector<Files> driveSeen;
};

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(inA), {}, std::istreambuf_iterator<char>(inB),
                    {});
}

class SecondRunTest : public TempDirTest {
 protected:
  SecondRunTest() : TempDirTest("second-run") {}
  void TearDown() override {
    ResetProgram();
    TempDirTest::TearDown();
  }

  // The lecture on a drive holding its data and nothing else, as the host runs it
  // headless with hostArgs. A run stopped by its time limit ends with 124.
  LectureRun Run(const std::vector<std::string>& hostArgs) {
    FreshDrive();
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), hostArgs.begin(), hostArgs.end());
    LectureShape shape;  // as the program's main tells the host
    for (const SceneEntry& scene : TheLecture().scenes) shape.sceneNames.emplace_back(scene.name);
    HostOptions options;
    std::string error;
    LectureRun run;
    if (!ParseHostOptions(args, shape.sceneCount(), options, error)) {
      ADD_FAILURE() << error;
      return run;
    }
    ::testing::internal::CaptureStderr();
    StopSignals stopSignals;
    Machine machine(HostSession::MachineOptionsFor(options));
    HostSession::Kept kept;
    HostSession session(options, shape, stopSignals, kept);
    if (DosInit(drive().string(), drive().string(), &error) && session.attach(machine, error)) {
      DriveWatch watch(drive());
      machine.addClockListener(&watch);
      machine.captureStdout(&run.programOutput);
      int code = 0;
      try {
        code = ProgramMain(options.programArgs, TheLecture());
        machine.runExitProcs();
      } catch (const MachineHalt& halt) {
        code = halt.code;
      }
      run.exitCode = session.finish({code, std::nullopt});
      machine.removeClockListener(&watch);
      run.driveSeen = std::move(watch.seen);
    } else {
      ADD_FAILURE() << error;
    }
    run.hostMessages = ::testing::internal::GetCapturedStderr();
    return run;
  }

  // The whole lecture with the host's outputs in the directory out: a GIF, the sound, the
  // subtitles and a picture 5 s into every scene.
  LectureRun RunRecorded(const std::string& out) {
    fs::create_directory(path(out));
    std::vector<std::string> args = {"--record=" + path(out) + "/run.gif",
                                     "--audio=" + path(out) + "/run.wav",
                                     "--subtitles=" + path(out) + "/run"};
    for (int n = 1; n <= 25; ++n)
      args.push_back("--screenshot=scene:" + std::to_string(n) + "+5:" + path(out) + "/scene" +
                     std::to_string(n) + ".png");
    return Run(args);
  }

  void FreshDrive() const {
    fs::remove_all(drive());
    fs::create_directory(drive());
    for (const std::string& name : kDataFiles)
      fs::copy_file(StageDir() + "/" + name, drive() / name);
  }
  fs::path drive() const { return fs::path(dir_) / "drive"; }

  // The runs recorded into "first" and "second" are the same.
  void ExpectSameRuns(const LectureRun& first, const LectureRun& second) {
    ASSERT_EQ(first.exitCode, 0) << first.hostMessages;
    EXPECT_EQ(second.exitCode, 0) << second.hostMessages;
    EXPECT_EQ(second.programOutput, first.programOutput);
    EXPECT_EQ(second.hostMessages, first.hostMessages);

    // GIF, WAV, the Russian subtitles and 25 pictures (the English subtitles and the
    // chapter titles are read beside the test program, where there are none).
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path("first")))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 28u);
    for (const std::string& name : names)
      EXPECT_TRUE(SameBytes(path("first/" + name), path("second/" + name))) << name << " differs";

    const std::size_t moments = first.driveSeen.size();
    ASSERT_EQ(second.driveSeen.size(), moments);
    int momentsWithFiles = 0;
    for (std::size_t k = 0; k < moments; ++k) {
      const std::string when = std::to_string((k + 1) * DriveWatch::kEveryUs / 1'000'000) + " s";
      const Files& was = first.driveSeen[k];
      const Files& is = second.driveSeen[k];
      momentsWithFiles += was.empty() ? 0 : 1;
      for (const auto& [name, bytes] : was) {
        const auto other = is.find(name);
        EXPECT_TRUE(other != is.end() && other->second == bytes) << name << " at " << when;
      }
      for (const auto& [name, bytes] : is)
        EXPECT_TRUE(was.contains(name)) << name << " only in the second run at " << when;
    }
    EXPECT_GT(momentsWithFiles, 50);  // the demonstration files are there for most of the run
  }
};

TEST_F(SecondRunTest, AfterAWholeRunAndTheResetIsTheFirstByteForByte) {
  const LectureRun first = RunRecorded("first");
  ResetProgram();
  const LectureRun second = RunRecorded("second");
  ExpectSameRuns(first, second);
}

// A run stopped by its time limit somewhere in the lecture: its host options and the
// program's own arguments.
struct StoppedRun {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const StoppedRun& run, std::ostream* out) {
  *out << run.name;
}

class SecondRunAfterAStop : public SecondRunTest,
                            public ::testing::WithParamInterface<StoppedRun> {};

TEST_P(SecondRunAfterAStop, IsTheFirstByteForByte) {
  const LectureRun first = RunRecorded("first");
  ResetProgram();
  const LectureRun stopped = Run(GetParam().args);
  ASSERT_EQ(stopped.exitCode, Machine::kHaltTimeLimitCode) << stopped.hostMessages;
  ResetProgram();
  const LectureRun second = RunRecorded("second");
  ExpectSameRuns(first, second);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SecondRunAfterAStop,
    ::testing::Values(
        StoppedRun{"WhileTheFrameDesignerDraws", {"--time-limit=200"}},        // scene 1
        StoppedRun{"WhileAVertexIsDragged", {"--time-limit=600"}},             // scene 9
        StoppedRun{"InTheMusicEditor", {"--time-limit=850"}},                  // scene 19
        StoppedRun{"InTheFilmComposerOnTheTextScreen", {"--time-limit=930"}},  // scene 24
        // 15 glide steps and 400 ms pauses; the viewer turns the sound off and slows it down.
        StoppedRun{
            "AfterOtherArgumentsAndTheViewersKeys",
            {"--time-limit=400", "--press=S@scene:2+1", "--press=-@scene:2+2", "15", "400"}}),
    [](const ::testing::TestParamInfo<StoppedRun>& p) { return std::string(p.param.name); });

}  // namespace
