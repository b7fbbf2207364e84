// The whole lecture run headless: it ends with exit code 0 and leaves neither the
// demonstration files nor swap files behind, and it plays exactly the window sections the
// file holds, each in the scene it belongs to. The sections are checked with lectures
// made here whose only visible act is the window command "break", which ends the program
// where it is played and keeps the demonstration files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSections = 35;

class LectureRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("lecture-run");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"LITT.CHR", "TRIP.CHR"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A lecture of count sections that show nothing; section breakAt (if any) ends the
  // program. Compiled into the run's directory as quintor.win.
  void MakeLecture(int count, int breakAt) {
    const std::string source = dir + "/lecture.txt";
    std::ofstream out(source);
    for (int k = 1; k <= count; ++k) {
      out << "{\nsection " << k << "\n" << (k == breakAt ? "_break" : "_pause 1") << "\n}\n;\n";
    }
    out.close();
    const ProgramRun compile =
        RunProgram(StageDir() + "/quintor-win", {"compile", source, dir + "/quintor.win"}, dir);
    ASSERT_EQ(compile.exitCode, 0) << compile.err;
  }
  ProgramRun Run() { return RunProgram(StageDir() + "/quintor", {"--headless"}, dir); }
  bool Exists(const std::string& name) const { return fs::exists(dir + "/" + name); }
  int SwapFiles() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
      n += entry.path().extension() == ".ptr" || entry.path().extension() == ".PTR" ? 1 : 0;
    return n;
  }
  std::string dir;
};

// The number of the scene whose start the progress lines reported last; 0 before scene 1.
int LastSceneStarted(const std::string& err) {
  const std::size_t at = err.rfind("  scene ");
  if (at == std::string::npos) return 0;
  return std::stoi(err.substr(at + 8, 2));
}

TEST_F(LectureRunTest, AWholeRunEndsWithZeroAndLeavesNoFilesBehind) {
  fs::copy_file(StageDir() + "/quintor.win", dir + "/quintor.win");
  const ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(LastSceneStarted(run.err), 25) << run.err;
  EXPECT_FALSE(Exists("noname.mgm"));
  EXPECT_FALSE(Exists("kadr1.mgm"));
  EXPECT_FALSE(Exists("chish.ms"));
  EXPECT_EQ(SwapFiles(), 0);
  EXPECT_EQ(run.out, "");
}

TEST_F(LectureRunTest, NoSectionIsLeftOver) {
  MakeLecture(kSections + 1, kSections + 1);
  const ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Had the break been played, the end of the run would not have deleted the frames.
  EXPECT_FALSE(Exists("noname.mgm"));
}

TEST_F(LectureRunTest, NoSectionIsMissing) {
  MakeLecture(kSections, kSections);
  const ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Exists("noname.mgm"));
  EXPECT_EQ(LastSceneStarted(run.err), 25);
}

// Section number, and the scene playing it (0: the title screen or the opening, before
// the first scene): the first and last section of every scene that plays any.
struct SectionCase {
  int section;
  int scene;
};

class SectionPlace : public LectureRunTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionPlace, IsPlayedInItsScene) {
  const SectionCase c = GetParam();
  MakeLecture(kSections, c.section);
  const ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(LastSceneStarted(run.err), c.scene) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionPlace,
    ::testing::Values(SectionCase{1, 0}, SectionCase{2, 0}, SectionCase{3, 1}, SectionCase{18, 1},
                      SectionCase{19, 2}, SectionCase{20, 3}, SectionCase{21, 4},
                      SectionCase{23, 4}, SectionCase{24, 5}, SectionCase{25, 6},
                      SectionCase{27, 6}, SectionCase{28, 7}, SectionCase{29, 8},
                      SectionCase{30, 9}, SectionCase{31, 12}, SectionCase{32, 17},
                      SectionCase{33, 18}, SectionCase{34, 25}),
    [](const ::testing::TestParamInfo<SectionCase>& p) {
      return "Section" + std::to_string(p.param.section) + "InScene" +
             std::to_string(p.param.scene);
    });

}  // namespace
