// The whole lecture run again in the same process, as the host runs it headless, after the
// program was reset: the pictures, recordings and messages of the run and the files it
// writes on drive C: while it plays are those of the process's first run, byte for byte.
// Between the two, the program runs once more and is stopped somewhere in the middle of
// the lecture, as a viewer's jump back stops it; a module whose state outlived the reset
// would show as a difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "engine/program_entry.h"
#include "host/host_session.h"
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
    HostOptions options;
    std::string error;
    LectureRun run;
    if (!ParseHostOptions(args, options, error)) {
      ADD_FAILURE() << error;
      return run;
    }
    ::testing::internal::CaptureStderr();
    StopSignals stopSignals;
    Machine machine(HostSession::MachineOptionsFor(options));
    HostSession session(options, stopSignals);
    if (DosInit(drive().string(), drive().string(), &error) && session.attach(machine, error)) {
      DriveWatch watch(drive());
      machine.addClockListener(&watch);
      machine.captureStdout(&run.programOutput);
      int code = 0;
      try {
        code = ProgramMain({}, TheLecture());
        machine.runExitProcs();
      } catch (const MachineHalt& halt) {
        code = halt.code;
      }
      run.exitCode = session.finish(code);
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
    for (const std::string& name : kDataFiles) fs::copy_file(StageDir() + "/" + name, drive() / name);
  }
  fs::path drive() const { return fs::path(dir_) / "drive"; }

  void ExpectSameRuns(const LectureRun& first, const std::string& firstOut,
                      const LectureRun& second, const std::string& secondOut) {
    ASSERT_EQ(first.exitCode, 0) << first.hostMessages;
    EXPECT_EQ(second.exitCode, 0) << second.hostMessages;
    EXPECT_EQ(second.programOutput, first.programOutput);
    EXPECT_EQ(second.hostMessages, first.hostMessages);

    // GIF, WAV, the Russian subtitles and 25 pictures (the English subtitles and the
    // chapter titles are read beside the test program, where there are none).
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path(firstOut)))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 28u);
    for (const std::string& name : names)
      EXPECT_TRUE(SameBytes(path(firstOut) + "/" + name, path(secondOut) + "/" + name))
          << name << " differs";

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
  ExpectSameRuns(first, "first", second, "second");
}

// A run stopped by its time limit at a moment of the lecture, in seconds of machine time.
class SecondRunAfterAStop : public SecondRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(SecondRunAfterAStop, IsTheFirstByteForByte) {
  const LectureRun first = RunRecorded("first");
  ResetProgram();
  const LectureRun stopped = Run({"--time-limit=" + std::to_string(GetParam())});
  ASSERT_EQ(stopped.exitCode, Machine::kHaltTimeLimitCode) << stopped.hostMessages;
  ResetProgram();
  const LectureRun second = RunRecorded("second");
  ExpectSameRuns(first, "first", second, "second");
}

// While the frame designer draws (scene 1), while a vertex is dragged (9), in the music
// editor (19), in the film composer on the text screen (24).
INSTANTIATE_TEST_SUITE_P(Moments, SecondRunAfterAStop, ::testing::Values(200, 600, 850, 930),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "StoppedAt" + std::to_string(p.param) + "s";
                         });

}  // namespace
