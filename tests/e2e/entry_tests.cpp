// The program as a viewer starts it: command line, messages, exit codes and the files it
// leaves behind, run headless from a directory of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Every test gets a new, empty directory, so the window file is absent unless StageLecture copies
// it. That directory is also the program's working directory, where it looks for files and leaves
// its own.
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
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the program starts.
  void Touch(const std::string& name) { std::ofstream(dir + "/" + name) << "x"; }
  ProgramRun Run(std::vector<std::string> args) {
    // args is a copy, so adding the option leaves the caller's list alone.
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

// A missing file still counts as a normal exit with code 0. The exact comparison also rules out
// any further output.
TEST_F(EntryTest, MissingWindowFileStopsBeforeGraphics) {
  const ProgramRun run = Run({});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Window file not found.\n");
}

// One step and no delay keep the full lecture short. keep.mgm shares its extension with a deleted
// file, which shows that not every .mgm file is removed.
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
  // Calls RunProgram directly, since Run would add --headless.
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

// The lecture's print-screen handler saves the screen as the program's own file on drive
// C:, the first free name of quint001.png, quint002.png, ...; a run writes nothing else,
// so the working directory stays as it was when drive C: is elsewhere.
TEST_F(EntryTest, PrintScreenSavesNumberedPicturesOnDriveC) {
  const std::string drive = dir + "/drive", elsewhere = dir + "/elsewhere";
  fs::create_directory(drive);
  fs::create_directory(elsewhere);
  fs::copy_file(StageDir() + "/quintor.win", drive + "/quintor.win");
  std::ofstream(drive + "/quint001.png") << "taken";
  const ProgramRun run = RunProgram(
      quintor,
      {"--headless", "--drive=C:" + drive, "--press=PrtSc@1", "--press=PrtSc@2", "--press=Esc@2.5"},
      elsewhere);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const char* name : {"quint002.png", "quint003.png"}) {
    SCOPED_TRACE(name);
    std::ifstream in(drive + "/" + name, std::ios::binary);
    char magic[24] = {};
    in.read(magic, sizeof magic);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(magic[18] * 256 + static_cast<unsigned char>(magic[19]), 640);  // the width
  }
  EXPECT_FALSE(fs::exists(drive + "/quint004.png"));
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

// Machine time at the end of a headless run, from its last progress line.
double EndSeconds(const ProgramRun& run) {
  // Finds the last " s  ended" and takes the number between it and the nearest colon before it, so
  // ": 12.5 s  ended" gives 12.5. Without such a line the result is -1.
  const std::size_t ended = run.err.rfind(" s  ended");
  if (ended == std::string::npos) return -1;
  const std::size_t start = run.err.rfind(':', ended) + 1;
  return std::stod(run.err.substr(start, ended - start));
}

TEST_F(EntryTest, PlusMakesTheLectureFasterAndTheRunIsRepeatable) {
  StageLecture();
  // The font file is copied for these runs as well, because they compare rendered pictures.
  fs::copy_file(StageDir() + "/LITT.CHR", dir + "/LITT.CHR");
  const ProgramRun plain = Run({"--screenshot=25:plain.png"});
  const ProgramRun again = Run({"--screenshot=25:again.png"});
  const ProgramRun faster = Run({"--press=+@0.5", "--screenshot=25:faster.png"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(faster.exitCode, 0) << faster.err;
  // Exact equality is meant: a headless run follows machine time, so two equal runs must end at
  // the same moment. The faster run must be more than a tenth shorter.
  EXPECT_EQ(EndSeconds(plain), EndSeconds(again));
  EXPECT_LT(EndSeconds(faster), EndSeconds(plain) * 0.9) << plain.err << faster.err;
  auto bytes = [&](const char* name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The same run gives the same picture; after "+" the lecture is further along.
  EXPECT_TRUE(bytes("plain.png") == bytes("again.png"));
  // Comparing inside EXPECT_FALSE, as in the check above, keeps the pictures' binary contents out
  // of a failure message.
  EXPECT_FALSE(bytes("plain.png") == bytes("faster.png"));
}

}  // namespace
