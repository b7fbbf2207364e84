// The staged frame tool and speaker program: quintor-mgm's dump and render, zvk's answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/frame_file.h"
#include "frame/frame_fixture.h"
#include "frame/frame_records.h"
#include "frame/view_transform.h"
#include "support/run_program.h"

namespace {

class StagedTools : public FrameTest {
 protected:
  ProgramRun Mgm(const std::vector<std::string>& args) {
    return RunProgram(StageDir() + "/quintor-mgm", args, hostDir.string());
  }
  ProgramRun Zvk(const std::vector<std::string>& args) {
    return RunProgram(StageDir() + "/zvk", args, hostDir.string());
  }
};

TEST_F(StagedTools, DumpPrintsTheHeaderAndOneLinePerRecord) {
  view.scale = 2.5;
  WriteFrame([] {
    writeRecColor(6);
    writeRecLineStyle(3, 1);
    writeInt16(0x1234);
    const std::int16_t path[] = {303, 180};
    writeRecDragBlock(2, 390, 180, 480, 260, path);
    writeRecChar('A', 10, 20);
    writeInt16(static_cast<std::int16_t>(RecFloodFill));
    writeInt16(300);
  });
  const ProgramRun run = Mgm({"dump", "FRAME.MGM"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "header version 3 origin 0,0 scale 2.5 projection angle 30 depth 0.3\n"
            "      30 RecColor 6\n"
            "      34 RecLineStyle 3 thickness 1\n"
            "      40 word 0x1234 (skipped)\n"
            "      42 RecDragBlock mode 2 block 390,180 - 480,260 path 303,180 end\n"
            "      60 RecChar \"A\" at 10,20\n"
            "      66 RecFloodFill at 300,0 border 0 (cut short)\n"
            "end at 70\n");
}

TEST_F(StagedTools, RenderWritesTheScreenAsAPicture) {
  WriteFrame([] {
    writeRecColor(14);
    writeRecFloodFill(300, 150, 15);
  });
  const ProgramRun run = Mgm({"render", "FRAME.MGM", "out.png"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::uint8_t> png = HostFile("out.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const auto be32 = [&](std::size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 350);
}

TEST_F(StagedTools, BadInputGetsAClearError) {
  WriteHostFile("SHORT.MGM", {3, 0, 0, 0});
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"dump", "NONE.MGM"}, 1, "no such file"},
      {{"render", "SHORT.MGM", "x.png"}, 1, "shorter than its 30-byte header"},
      {{"dump"}, 2, "usage"},
      {{"print", "SHORT.MGM"}, 2, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ProgramRun run = Mgm(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(StagedTools, ZvkKnowsMusicFilesOnly) {
  std::vector<std::uint8_t> music(256, 0);
  const std::string tune = "O2 E8 C8";
  music[0] = static_cast<std::uint8_t>(tune.size());
  std::copy(tune.begin(), tune.end(), music.begin() + 1);
  WriteHostFile("CHISH.MS", music);
  WriteHostFile("HALF.MS", std::vector<std::uint8_t>(music.begin(), music.begin() + 100));
  WriteFrame([] { writeRecColor(1); });
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"CHISH.MS"}, 0}, {{"chish.ms"}, 0},  {{"C:\\CHISH.MS"}, 0},
      {{"HALF.MS"}, 1},  {{"FRAME.MGM"}, 1}, {{"NONE.MS"}, 1},
      {{}, 2},           {{"A", "B"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no argument" : c.args[0]);
    const ProgramRun run = Zvk(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out + run.err, "");
  }
}

}  // namespace
