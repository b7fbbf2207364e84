// The texts beside the lecture in the shapes a broken or hostile data directory gives them:
// under their names a FIFO and a link to /dev/zero, or a directory and 100 MB of garbage.
// The run starts at once all the same, says for each file in one line that it takes it as
// missing, and plays with the scenes' own names for titles.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// The program in a directory of its own, where it looks for its data.
class OddTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("odd-texts");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor", "quintor.win", "LITT.CHR", "TRIP.CHR"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(OddTextsTest, TheRunStartsAndPlaysWithOneLineForEachFileItCannotTake) {
  using Make = std::function<void(const std::string&)>;
  const Make fifo = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
  const Make zeros = [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); };
  const Make directory = [](const std::string& p) { fs::create_directory(p); };
  const Make garbage = [](const std::string& p) {
    std::ofstream(p) << "\x01\xFE|garbage\n";
    fs::resize_file(p, 100'000'000);
  };
  struct Case {
    const char* what;
    Make chapters, english;
    const char *chaptersReason, *englishReason;
  };
  const Case cases[] = {
      {"a FIFO, a link to /dev/zero", fifo, zeros, "not a regular file", "not a regular file"},
      {"a directory, 100 MB of garbage", directory, garbage, "not a regular file",
       "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir + "/chapters.txt");
    fs::remove_all(dir + "/quintor.en.txt");
    c.chapters(dir + "/chapters.txt");
    c.english(dir + "/quintor.en.txt");
    // A start that hung would be killed, and fail the test with 137.
    const ProgramRun r = RunProgram(
        "/usr/bin/timeout",
        {"-s", "KILL", "60", dir + "/quintor", "--headless", "--press=Esc@scene:2", "1", "1"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 6u) << r.err;
    EXPECT_EQ(lines[0],
              "quintor: " + dir + "/chapters.txt: " + c.chaptersReason + "; taken as missing");
    EXPECT_EQ(lines[1],
              "quintor: " + dir + "/quintor.en.txt: " + c.englishReason + "; taken as missing");
    EXPECT_TRUE(
        std::regex_match(lines[2], std::regex(R"(quintor: +0\.0 s  title screen  title_screen)")))
        << lines[2];
    EXPECT_TRUE(std::regex_match(
        lines[3], std::regex(R"(quintor: +\d+\.\d s  scene  1/25  scene_frame_designer)")))
        << lines[3];
  }
}

}  // namespace
