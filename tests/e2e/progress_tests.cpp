// The progress of a headless run on standard error: on a terminal one status line rewritten
// in place (the scene and its title, the clock, what the recordings wrote, a bar); otherwise
// a line for each scene and for each showing of the title screen.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("progress");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

// Lines of text, each without its end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ProgressTest, WithoutATerminalEachSceneAndTitleScreenHasALine) {
  const ProgramRun r = RunProgram(
      StageDir() + "/quintor",
      {"--headless", "--record=" + dir + "/run.gif", "--press=Esc@scene:3", "1", "1"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 5u) << r.err;
  // The titles are the staged chapters.txt's; the frames and bytes are the GIF's so far.
  const std::regex title(R"(quintor: +0\.0 s  title screen  \S.*)");
  const std::regex scene(R"(quintor: +\d+\.\d s  scene  (\d)/25  \S.*  \((\d+) frames, \d+ KB\))");
  EXPECT_TRUE(std::regex_match(lines[0], title)) << lines[0];
  for (int n = 1; n <= 3; ++n) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[n], match, scene)) << lines[n];
    EXPECT_EQ(std::stoi(match[1]), n);
    EXPECT_GT(std::stoi(match[2]), 0);
  }
  EXPECT_TRUE(
      std::regex_match(lines[4], std::regex(R"(quintor: +\d+\.\d s  ended with exit code 0)")))
      << lines[4];
}

TEST_F(ProgressTest, OnATerminalOneStatusLineIsRewrittenWithABar) {
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::chdir(dir.c_str());
    const std::string program = StageDir() + "/quintor";
    ::execl(program.c_str(), program.c_str(), "--headless", "--press=Esc@scene:2", "1", "1",
            nullptr);
    ::_exit(127);
  }
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(terminal);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  // The status lines come one after another on the same line, each clearing it first.
  EXPECT_NE(out.find("\r\033[Kquintor:"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(title screen  \S[^\r]*  \[\.{25}\])"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(scene  1/25  \S[^\r]*  \[#\.{24}\])"))) << out;
  // Only the end gets a line of its own; the status line is cleared before it.
  EXPECT_TRUE(std::regex_search(
      out, std::regex(R"(\]\r\x1b\[Kquintor: +\d+\.\d s  ended with exit code 0\r?\n$)")))
      << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
