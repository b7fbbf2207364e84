// The staged program as the user starts it: host options taken before the program sees
// its arguments, bad options refused, the window host without a display, recordings
// completed however short the run.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"

namespace {

std::string Quintor() {
  const std::string stage = StageDir().empty() ? QUINTOR_STAGE_DIR : StageDir();
  return stage + "/quintor";
}

class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(Quintor())) << Quintor() << " is not built";
    dir_ = MakeTempDir("host-main");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  ProgramRun run(const std::vector<std::string>& args) { return RunProgram(Quintor(), args, dir_); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

TEST_F(MainTest, HostOptionsAreTakenAwayBeforeTheProgramReadsItsArguments) {
  const ProgramRun r = run({"--headless", "--seed=3", "/?"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "\nquintor [step] [delay]\nstep - число шагов в действии (30)\n"
            "delay - пауза между действиями (1000)\n\n");
}

TEST_F(MainTest, ABadHostOptionIsRefusedBeforeAnythingRuns) {
  const ProgramRun r = run({"/?", "--frobnicate"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unknown option --frobnicate"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
}

TEST_F(MainTest, HelpListsTheHostOptions) {
  const ProgramRun r = run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--press=KEY@WHEN"), std::string::npos);
  EXPECT_NE(r.out.find("--screenshot=WHEN:FILE.png"), std::string::npos);
}

TEST_F(MainTest, WithoutADisplayTheWindowHostFailsAndSuggestsHeadless) {
  std::ofstream(path("quintor.win")).put('\0');
  const ProgramRun r = run({});  // the runner clears DISPLAY and WAYLAND_DISPLAY
  EXPECT_EQ(r.exitCode, 1);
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
  EXPECT_EQ(std::filesystem::file_size(path("run.wav")), 44u);
}

TEST_F(MainTest, ARecordingThatCannotBeCreatedStopsTheRunWithItsReason) {
  const ProgramRun r = run({"--headless", "--record=" + path("missing/run.gif"), "/?"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("missing/run.gif"), std::string::npos) << r.err;
}

}  // namespace
