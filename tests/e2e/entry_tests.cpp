// The program as a viewer starts it: command line, messages, exit codes and the files it
// leaves behind, run headless from a directory of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("entry");
    ASSERT_FALSE(dir.empty());
    quintor = StageDir() + "/quintor";
    ASSERT_TRUE(fs::exists(quintor)) << quintor;
  }
  void TearDown() override { fs::remove_all(dir); }
  void StageLecture() { fs::copy_file(StageDir() + "/quintor.win", dir + "/quintor.win"); }
  void Touch(const std::string& name) { std::ofstream(dir + "/" + name) << "x"; }
  ProgramRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    return RunProgram(quintor, args, dir);
  }
  std::string dir;
  std::string quintor;
};

TEST_F(EntryTest, UsageIsFiveLinesAndExitsZeroWithoutTheWindowFile) {
  const ProgramRun run = Run({"/?"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "\nquintor [step] [delay]\nstep - число шагов в действии (30)\n"
            "delay - пауза между действиями (1000)\n\n");
}

TEST_F(EntryTest, MissingWindowFileStopsBeforeGraphics) {
  const ProgramRun run = Run({});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Window file not found.\n");
}

TEST_F(EntryTest, ACompleteRunDeletesTheDemonstrationFilesAndExitsZero) {
  StageLecture();
  Touch("noname.mgm");
  Touch("chish.ms");
  Touch("keep.mgm");
  const ProgramRun run = Run({"1", "0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(dir + "/noname.mgm"));
  EXPECT_FALSE(fs::exists(dir + "/chish.ms"));
  EXPECT_TRUE(fs::exists(dir + "/keep.mgm"));
}

TEST_F(EntryTest, WithoutADisplayTheWindowHostFailsLikeAGraphicsError) {
  StageLecture();
  const ProgramRun run = RunProgram(quintor, {}, dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "Graphics error:Graphics hardware not detected\n");
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(EntryTest, EscThroughThePressOptionEndsTheRunWithZero) {
  StageLecture();
  Touch("noname.mgm");
  const ProgramRun run = Run({"--press=Esc@0.2"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Esc leaves at once: the end-of-run deletions do not happen.
  EXPECT_TRUE(fs::exists(dir + "/noname.mgm"));
}

}  // namespace
