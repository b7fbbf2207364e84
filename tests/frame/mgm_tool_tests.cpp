// The staged frame tool and speaker program: quintor-mgm's dump and render, zvk's answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_fixture.h"
#include "frame/model/view_transform.h"
#include "support/run_program.h"

namespace {

// Runs the two staged programs as separate processes and compares their exit codes, printed text
// and written files with the expected ones. A test first has the fixture put input into hostDir:
// WriteFrame turns a callback of record writers into FRAME.MGM, WriteHostFile stores raw bytes.
// Mgm or Zvk then starts the program with hostDir passed along, so bare names in the arguments
// refer to those files. The returned ProgramRun carries exitCode, out and err for the checks.
// Input has to be written before the program starts, as the child process shares no variables with
// the test.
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
  // The header takes its scale from view, so this has to be set before WriteFrame.
  view.scale = 2.5;
  WriteFrame([] {
    writeRecColor(6);
    writeRecLineStyle(3, 1);
    // A word that is no known record code: the dump reports it and goes on two bytes later, at 42.
    writeInt16(0x1234);
    const std::int16_t path[] = {303, 180};
    writeRecDragBlock(2, 390, 180, 480, 260, path);
    writeRecChar('A', 10, 20);
    writeRecTextSize(12.5);
    // The code and x are stored, y and border are not: the file ends at 74 + 2 + 2 = 78, and the
    // absent fields print as 0.
    writeInt16(static_cast<std::int16_t>(RecFloodFill));
    writeInt16(300);
  });
  const ProgramRun run = Mgm({"dump", "FRAME.MGM"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The number before a record is its file offset; records start after the 30-byte header.
  // RecDragBlock at 42 takes 2 bytes of code, 10 for five numbers, 4 for one path point and 2 for
  // the end mark, which puts RecChar at 60.
  EXPECT_EQ(run.out,
            "header version 3 origin 0,0 scale 2.5 projection angle 30 depth 0.3\n"
            "      30 RecColor colour 6\n"
            "      34 RecLineStyle style 3 thickness 1\n"
            "      40 word 0x1234 (skipped)\n"
            "      42 RecDragBlock mode 2 x1 390 y1 180 x2 480 y2 260 path 303,180 end\n"
            "      60 RecChar \"A\" x 10 y 20\n"
            "      66 RecTextSize height 12.5\n"
            "      74 RecFloodFill x 300 y 0 border 0 (cut short)\n"
            "end at 78\n");
}

// Damaged frames, each ending inside its last record: the dump shows what the file holds,
// never bytes it does not, and marks a record whose body runs past the end.
TEST_F(StagedTools, DumpShowsDamagedRecordsAsStored) {
  const auto bytes = [](std::initializer_list<std::uint8_t> b) {
    writeFrame(std::data(b), static_cast<std::uint32_t>(b.size()));
  };
  const auto code = [](std::uint16_t c) { writeInt16(static_cast<std::int16_t>(c)); };
  const auto words = [](std::initializer_list<std::int16_t> w) {
    for (std::int16_t v : w) writeInt16(v);
  };
  // Writes the part that both name block cases share: 45 bytes, from offset 30 to 75. The 7 bytes
  // added by one case then give an end at 82, the 3 bytes of the other an end at 78.
  const auto nameBlockHead = [&](std::int16_t names, std::int16_t entries) {
    code(RecFunctionWindow);
    writeObjectHead(ObjectHead{1.0, 7, 8, 9});
    writeShortString("MorvelID");
    words({names, entries});
    for (int i = 0; i < 16; ++i) bytes({0});
  };
  struct Case {
    const char* what;
    std::function<void()> records;
    std::string expected;  // the lines after the header
  };
  const Case cases[] = {
      {"a font name of 10 characters, 3 of them there",
       [&] {
         code(RecFont);
         bytes({10, 'a', 'b', 'c'});
       },
       "      30 RecFont file \"abc\" (cut short)\nend at 36\n"},
      {"a picture name cut off",
       [&] {
         code(RecPictureRef);
         words({5, 6});
         bytes({8, 'a', 'b'});
       },
       "      30 RecPictureRef x 5 y 6 file \"ab\" (cut short)\nend at 39\n"},
      {"a name field cut off",
       [&] {
         code(RecTransitionWindow);
         words({1, 2, 3, 4});
         bytes({5, 'x', 'y'});
       },
       "      30 RecTransitionWindow x1 1 y1 2 x2 3 y2 4 target \"xy\" (cut short)\nend at 43\n"},
      {"5000 points, the body running past the end",
       [&] {
         code(RecObject3D);
         // The three words after the count are not printed as a point, since 5000 fails the limit;
         // the record is still marked as cut short.
         words({5000, 1, 2, 3});
       },
       "      30 RecObject3D points 5000 (outside 0..400, not read) (cut short)\nend at 40\n"},
      {"-2 points, then the next record",
       [&] {
         code(RecObject3D);
         words({-2});
         // With a negative count the record still takes one byte after the count, so the dump
         // finds RecColor at 30 + 2 + 2 + 1 = 35. Without this byte the next code would be read
         // one byte off.
         bytes({0xAA});
         code(RecColor);
         words({6});
       },
       "      30 RecObject3D points -2 (outside 0..400, not read)\n"
       "      35 RecColor colour 6\nend at 39\n"},
      {"a name of a name block cut off",
       [&] {
         nameBlockHead(2, 0);
         // The second length says 9 but two characters follow. The entry count is still printed,
         // because it is stored before the names.
         bytes({3, 'o', 'n', 'e', 9, 't', 'w'});
       },
       "      30 RecFunctionWindow icon 7,8 extent 9 scale 1 names 2 \"one\" \"tw\" entries 0 "
       "(cut short)\nend at 82\n"},
      {"entries of a name block past the end",
       [&] {
         nameBlockHead(0, 3);
         bytes({1, 2, 3});
       },
       "      30 RecFunctionWindow icon 7,8 extent 9 scale 1 names 0 entries 3 (cut short)\n"
       "end at 78\n"},
      {"a drag path without its end mark",
       [&] {
         code(RecDragBlock);
         // The first five words fill the mode and the corners, so 5,6 is the one path point and
         // the file ends where the end mark would be.
         words({2, 1, 2, 3, 4, 5, 6});
       },
       "      30 RecDragBlock mode 2 x1 1 y1 2 x2 3 y2 4 path 5,6 (cut short)\nend at 46\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFrame(c.records);
    const ProgramRun run = Mgm({"dump", "FRAME.MGM"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Drops the header line. If the output has no newline, npos + 1 wraps to 0 and the whole
    // output is compared.
    const std::size_t headerEnd = run.out.find('\n') + 1;
    EXPECT_EQ(run.out.substr(headerEnd), c.expected);
  }
}

TEST_F(StagedTools, RenderWritesTheScreenAsAPicture) {
  WriteFrame([] {
    writeRecColor(14);
    writeRecFloodFill(300, 150, 15);
  });
  const ProgramRun run = Mgm({"render", "FRAME.MGM", "out.png"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::uint8_t> png = HostFile("out.png");
  // Fatal on failure, because the reads below index up to byte 23.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  // A PNG stores its numbers high byte first; the width is at byte 16 and the height at byte 20.
  const auto be32 = [&](std::size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 350);
}

TEST_F(StagedTools, BadInputGetsAClearError) {
  WriteHostFile("SHORT.MGM", {3, 0, 0, 0});
  // Exit code 1 stands for a file that cannot be used, 2 for a wrong command line. The print case
  // names a file that exists, so its 2 comes from the unknown command.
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
  // The file starts with a length byte, 8 here, followed by the text; zeros fill it to 256 bytes.
  music[0] = static_cast<std::uint8_t>(tune.size());
  std::copy(tune.begin(), tune.end(), music.begin() + 1);
  WriteHostFile("CHISH.MS", music);
  // These 100 bytes still contain the whole tune, which takes 9, so the file is refused for its
  // size and not for missing text.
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
    // zvk answers through its exit code alone: both streams stay empty, on failure too.
    EXPECT_EQ(run.out + run.err, "");
  }
}

}  // namespace
