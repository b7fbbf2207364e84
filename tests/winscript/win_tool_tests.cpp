// quintor-win: window-script source text to the masked item file and back, and the
// mistakes in a source that the compiler reports with their line numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/run_program.h"
#include "types/cp866.h"
#include "win_source.h"
#include "winscript/window_items.h"

namespace {

TEST(WinToolTest, TheFileIsOneMaskedItemPerLine) {
  const CompileResult result = CompileWindowSource("{\nПри\n}\n");
  ASSERT_TRUE(result.errors.empty());
  // The word takes six bytes in the UTF-8 source but three in CP866, one per letter, which is why
  // its length byte below is 3.
  const std::string pri = std::string("При"_cp);
  // An item is a plain length byte followed by its text, with the mask applied to the text bytes
  // alone. The three lines make 2 + 4 + 2 = 8 bytes, and the final line end adds no empty fourth
  // item.
  const std::vector<std::uint8_t> expected = {1,
                                              '{' ^ kWindowItemMask,
                                              3,
                                              static_cast<std::uint8_t>(pri[0] ^ kWindowItemMask),
                                              static_cast<std::uint8_t>(pri[1] ^ kWindowItemMask),
                                              static_cast<std::uint8_t>(pri[2] ^ kWindowItemMask),
                                              1,
                                              '}' ^ kWindowItemMask};
  EXPECT_EQ(result.file, expected);
}

TEST(WinToolTest, SourceComesBackByteForByte) {
  // The text holds what a careless round trip would lose: a comment with braces, empty lines in
  // and outside the block, doubled and trailing spaces, and mixed-case commands. The keyword is
  // spelled ".rigth" on purpose, since ".right" is rejected as unknown in the table of mistakes
  // below.
  const std::string source =
      "# комментарий: { и } внутри строки не мешают\n"
      "\n"
      "{\n"
      ".X 100\n"
      ".rigth 20\n"
      "Первая строка, с пробелами  в конце  \n"
      "\n"
      "Ёлка, №5, 100% - √\n"
      "_zigzagshow 100 300\n"
      "_pause 500\n"
      "_ZigZagHide\n"
      "}\n"
      ";\n";
  const CompileResult compiled = CompileWindowSource(source);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors.front();
  const DecompileResult back = DecompileWindowFile(compiled.file);
  EXPECT_TRUE(back.error.empty()) << back.error;
  EXPECT_EQ(back.text, source);
}

TEST(WinToolTest, WindowsLineEndsAndAMissingFinalLineEndAreAccepted) {
  const CompileResult crlf = CompileWindowSource("{\r\nText\r\n}\r\n;");
  ASSERT_TRUE(crlf.errors.empty());
  EXPECT_EQ(DecompileWindowFile(crlf.file).text, "{\nText\n}\n;\n");
}

TEST(WinToolTest, MistakesAreReportedWithTheirLines) {
  struct Case {
    const char* name;
    std::string source;
    std::string error;  // the first error
  };
  // Lines count from 1. In the UTF-8 rows, FF can never occur in valid text, and D0 opens a
  // two-byte character that the line end cuts off. The 256-character row is one more than a length
  // byte can hold. The unclosed block is reported at the last line, 3, and its message points back
  // to the opening line, 1.
  const Case cases[] = {
      {"character outside CP866", "{\nЦена 5 €\n}\n", "line 2: character U+20AC is not in CP866"},
      {"character beyond the basic plane", "{\nЗвезда \xF0\x9F\x8C\x9F\n}\n",
       "line 2: character U+1F31F is not in CP866"},
      {"broken UTF-8", "{\nab\xFF\n}\n", "line 2: the text is not valid UTF-8"},
      {"cut UTF-8", "{\nab\xD0\n}\n", "line 2: the text is not valid UTF-8"},
      {"carriage return inside a line", "{\nText\rmore\n}\n",
       "line 2: a carriage return inside the line"},
      {"line too long", "{\n" + std::string(256, 'x') + "\n}\n",
       "line 2: 256 characters; a line holds at most 255"},
      {"unknown keyword", "{\n.right 20\nText\n}\n", "line 2: unknown style keyword \"right\""},
      {"value that does not convert", "{\n.bkcolor 300\nText\n}\n",
       "line 2: the value \"300\" of \"bkcolor\" is ignored"},
      {"switch that is neither on nor off", "{\n.center yes\nText\n}\n",
       "line 2: the value \"yes\" of \"center\" is ignored"},
      {"slot four", "{\n.save 4\n}\n", "line 2: the value \"4\" of \"save\" is ignored"},
      {"keyword after the text", "{\nText\n.x 10\n}\n",
       "line 3: a style keyword after the window's text would be shown as text"},
      {"unknown command", "{\nText\n_blink\n}\n", "line 3: unknown command \"blink\""},
      {"pause without milliseconds", "{\nText\n_pause soon\n}\n",
       "line 3: pause needs milliseconds (0 to 65535)"},
      {"move without y", "{\nText\n_move 10\n}\n", "line 3: move needs x and y"},
      {"click frequency", "{\nText\n_spiralshow 100 hz\n}\n",
       "line 3: click frequencies are 0 to 65535 Hz"},
      {"text after the commands", "{\nText\n_show\nMore\n}\n",
       "line 4: text after the commands is never shown"},
      {"block inside a block", "{\nText\n{\n}\n",
       "line 3: a block opens inside the block of line 1"},
      {"section end inside a block", "{\nText\n;\n}\n", "line 3: \";\" inside the block of line 1"},
      {"closing brace outside a block", "}\n;\n", "line 1: \"}\" outside a block"},
      {"unclosed block", "{\nText\n_show\n", "line 3: the block of line 1 is not closed"},
      {"last line never read", "{\nText\n}\ncomment\n",
       "line 4: the last line is never read; end the file with \"}\" or \";\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CompileResult result = CompileWindowSource(c.source);
    // This must stay fatal: front() on an empty list is undefined. A case without errors therefore
    // ends the whole loop, and the trace names it.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors.front(), c.error);
    // One mistake is enough to withhold the output; no partly compiled file is returned.
    EXPECT_TRUE(result.file.empty());
  }
}

TEST(WinToolTest, ADamagedFileIsReportedNotShown) {
  std::vector<std::uint8_t> file = WriteWindowItems({"{", "Text", "}"});
  // The length byte promises nine characters and one follows, so the item after the three good
  // ones, number 4, is cut short.
  file.push_back(9);
  file.push_back('x' ^ kWindowItemMask);
  EXPECT_EQ(DecompileWindowFile(file).error, "item 4 is cut short by the end of the file");
  const std::vector<std::uint8_t> lineBreak = WriteWindowItems({"{", "a\nb", "}"});
  EXPECT_EQ(DecompileWindowFile(lineBreak).error, "item 2 holds a line break");
}

// Gives each test its own directory, which is also the working directory of the program, so the
// tests pass bare file names and see them unchanged in messages.
class WinToolRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("wintool");
    // With an empty dir, Write would build paths from the root directory, so the test stops here.
    ASSERT_FALSE(dir.empty());
    tool = StageDir() + "/quintor-win";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before the program starts.
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
  }
  std::string dir, tool;
};

TEST_F(WinToolRunTest, CompileThenDecompileGivesTheSourceBack) {
  Write("lecture.txt", "{\nОкно\n_show\n}\n;\n");
  const ProgramRun compile = RunProgram(tool, {"compile", "lecture.txt", "lecture.win"}, dir);
  EXPECT_EQ(compile.exitCode, 0) << compile.err;
  const ProgramRun decompile = RunProgram(tool, {"decompile", "lecture.win"}, dir);
  EXPECT_EQ(decompile.exitCode, 0) << decompile.err;
  EXPECT_EQ(decompile.out, "{\nОкно\n_show\n}\n;\n");
}

TEST_F(WinToolRunTest, AFailedCompileNamesTheFileAndLineAndWritesNothing) {
  Write("bad.txt", "{\nЦена €\n}\n");
  const ProgramRun run = RunProgram(tool, {"compile", "bad.txt", "bad.win"}, dir);
  EXPECT_EQ(run.exitCode, 1);
  // The program puts the file name and a colon before the compiler's own message and ends it with
  // a line feed.
  EXPECT_EQ(run.err, "bad.txt:line 2: character U+20AC is not in CP866\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "/bad.win"));
}

TEST_F(WinToolRunTest, BadCommandLinesAndMissingFilesAreReported) {
  // Exit code 2 stands for a wrong command line, 1 for a file that cannot be read or compiled.
  EXPECT_EQ(RunProgram(tool, {}, dir).exitCode, 2);
  EXPECT_EQ(RunProgram(tool, {"compile", "only-one"}, dir).exitCode, 2);
  const ProgramRun missing = RunProgram(tool, {"decompile", "absent.win"}, dir);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "absent.win: cannot read the file\n");
}

}  // namespace
