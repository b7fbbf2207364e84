// The staged program as the user starts it: host options taken before the program sees
// its arguments, bad options refused, the window host without a display, recordings
// completed however short the run, outputs that cannot be written, stop signals.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/running_program.h"
#include "support/temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

// The directory part of this path is used too: stageLecture() takes the lecture file from beside
// the program.
std::string Quintor() {
  return StageDir() + "/quintor";
}

// Each run gets dir_ as its directory, and the outputs are named inside it through path(), so
// names() shows exactly what a run left behind.
class MainTest : public TempDirTest {
 protected:
  MainTest() : TempDirTest("host-main") {}
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a program that was not
    // built is reported by its path and not as a string of failed expectations.
    ASSERT_TRUE(std::filesystem::exists(Quintor())) << Quintor() << " is not built";
    TempDirTest::SetUp();
  }
  ProgramRun run(const std::vector<std::string>& args) { return RunProgram(Quintor(), args, dir_); }
  void stageLecture() const {
    fs::copy_file(fs::path(Quintor()).parent_path() / "quintor.win", path("quintor.win"));
  }
};

TEST_F(MainTest, HostOptionsAreTakenAwayBeforeTheProgramReadsItsArguments) {
  // With "/?" the program prints its usage and ends, so no lecture file is needed. The exact
  // comparison below fails if a host option reaches the program or the host adds output of its
  // own.
  const ProgramRun r = run({"--headless", "--seed=3", "/?"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "\nquintor [step] [delay]\nstep - число шагов в действии (30)\n"
            "delay - пауза между действиями (1000)\n\n");
}

TEST_F(MainTest, ABadHostOptionIsRefusedBeforeAnythingRuns) {
  // The valid "/?" stands first on purpose: the empty output shows that all options are checked
  // before the program acts on any argument.
  const ProgramRun r = run({"/?", "--frobnicate"});
  EXPECT_EQ(r.exitCode, 64);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unknown option --frobnicate"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
}

TEST_F(MainTest, HelpListsTheHostOptionsAndEveryExitCode) {
  const ProgramRun r = run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--press=KEY@WHEN"), std::string::npos);
  EXPECT_NE(r.out.find("--screenshot=WHEN:FILE.png"), std::string::npos);
  // Only the text from this heading on is searched, so a number elsewhere in the help cannot
  // count. If the heading is missing, substr throws on npos and the test fails.
  const std::string codes = r.out.substr(r.out.find("Exit codes"));
  // The blanks around each code keep " 1 " from being found inside " 100 " or " 101 ".
  for (const char* code : {" 0 ", " 1 ", " 7 ", " 2 ", " 3 ", " 5 ", " 100 ", " 101 ", " 103 ",
                           " 152 ", " 64 ", " 69 ", " 70 ", " 73 ", " 124 ", " 128 + "}) {
    SCOPED_TRACE(code);
    EXPECT_NE(codes.find(code), std::string::npos) << codes;
  }
}

TEST_F(MainTest, WithoutADisplayTheWindowHostFailsAndSuggestsHeadless) {
  // The temporary stream closes at the end of this statement, so the one-byte file is complete
  // before the program starts.
  std::ofstream(path("quintor.win")).put('\0');
  const ProgramRun r = run({});  // the runner clears DISPLAY and WAYLAND_DISPLAY
  EXPECT_EQ(r.exitCode, 1);
  // rfind with position 0 can match only at the very start, so this asks whether the output begins
  // with the text.
  EXPECT_EQ(r.out.rfind("Graphics error:", 0), 0u) << r.out;
  EXPECT_NE(r.err.find("no display available"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(MainTest, RecordingsOfAShortRunAreComplete) {
  const ProgramRun r =
      run({"--headless", "--record=" + path("run.gif"), "--audio=" + path("run.wav"), "/?"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path("run.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_GE(gif->ImageCount, 1);
  DGifCloseFile(gif, nullptr);
  // 44 bytes are a WAV header with no samples: 12 for RIFF, 24 for the format chunk and 8 for the
  // data chunk's header.
  EXPECT_EQ(std::filesystem::file_size(path("run.wav")), 44u);
}

TEST_F(MainTest, ARecordingThatCannotBeCreatedStopsTheRunWithItsReason) {
  const ProgramRun r = run({"--headless", "--record=" + path("missing/run.gif"), "/?"});
  EXPECT_EQ(r.exitCode, 73);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("missing/run.gif"), std::string::npos) << r.err;
}

TEST_F(MainTest, AnOutputThatCannotBeWrittenStopsTheRunBeforeAnyFileIsTouched) {
  fs::create_directory(path("sub"));
  // In each pair the first output could be written and the second cannot. The order matters, as
  // the loop reads the option to be blamed from outputs[1].
  const std::vector<std::string> cases[] = {
      {"--record=" + path("ok.gif"), "--audio=" + path("missing/x.wav")},
      {"--audio=" + path("ok.wav"), "--record=" + path("missing/x.gif")},
      {"--record=" + path("ok.gif"), "--screenshot=1:" + path("missing/s.png")},
      {"--audio=" + path("ok.wav"), "--screenshot=scene:3:" + path("sub")},
      {"--record=" + path("ok.gif"), "--audio=/dev/null"},
  };
  for (const std::vector<std::string>& outputs : cases) {
    SCOPED_TRACE(outputs[1]);
    // Both old files are put back for each case, so damage done in one case cannot show up in the
    // next.
    put("ok.gif", "old gif");
    put("ok.wav", "old wav");
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), outputs.begin(), outputs.end());
    args.push_back("/?");
    const ProgramRun r = run(args);
    EXPECT_EQ(r.exitCode, 73);
    EXPECT_EQ(r.out, "");  // the program never started
    // For "--audio=/dev/null" this gives "--audio", and the message must then begin with "quintor:
    // --audio: ".
    const std::string option = outputs[1].substr(0, outputs[1].find('='));
    EXPECT_EQ(r.err.rfind("quintor: " + option + ": ", 0), 0u) << r.err;
    EXPECT_EQ(read("ok.gif"), "old gif");
    EXPECT_EQ(read("ok.wav"), "old wav");
    // The exact list also rules out a leftover temporary file.
    EXPECT_EQ(names(), (std::vector<std::string>{"ok.gif", "ok.wav", "sub"}));
  }
}

// The staged program playing the lecture on the real clock, for a test that signals it.
class RunningLecture {
 public:
  RunningLecture(const std::string& dir, std::vector<std::string> args)
      : program_(Quintor(), Realtime(std::move(args)), {.workingDir = dir}) {}
  // The signal is sent before waiting, so the call does not sit through the whole lecture.
  ProgramRun wait(int signal) {
    program_.signal(signal);
    return program_.wait();
  }

 private:
  // Static because it runs while program_ is still being constructed.
  static std::vector<std::string> Realtime(std::vector<std::string> args) {
    args.insert(args.begin(), "--realtime");
    return args;
  }
  RunningProgram program_;
};

TEST_F(MainTest, AStopSignalEndsTheRunAsEscWithItsRecordingsCompleteAndSaysSo) {
  stageLecture();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // "old" is no GIF, so opening the file below succeeds only if this run replaced it.
    put("run.gif", "old");
    RunningLecture lecture(dir_, {"--record=" + path("run.gif")});
    // The signal must not come before the recording is open, or the test would say nothing about
    // completing it.
    ASSERT_TRUE(AwaitTemporaryOutput(dir_));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const ProgramRun r = lecture.wait(signal);
    // 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP.
    EXPECT_EQ(r.exitCode, 128 + signal) << r.err;
    EXPECT_NE(r.err.find("ended with exit code " + std::to_string(128 + signal)), std::string::npos)
        << r.err;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path("run.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    DGifCloseFile(gif, nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"quintor.win", "run.gif"}));
  }
}

TEST_F(MainTest, AKilledRunLeavesTheOldRecording) {
  stageLecture();
  put("run.gif", "old");
  RunningLecture lecture(dir_, {"--record=" + path("run.gif")});
  ASSERT_TRUE(AwaitTemporaryOutput(dir_));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(read("run.gif"), "old");
  // SIGKILL cannot be caught, so the program has no chance to finish or tidy up; the old file
  // survives only because the recording goes to a temporary one. The code is 128 + 9 = 137.
  EXPECT_EQ(lecture.wait(SIGKILL).exitCode, 128 + SIGKILL);
  EXPECT_EQ(read("run.gif"), "old");
}

}  // namespace
