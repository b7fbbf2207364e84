// Recordings that cannot be written: a kind of file the program cannot make, a directory
// that does not exist, a disk that fills up while the run goes on (a file size limit stands
// in for it). Each ends the run with 73 and a message naming the file, leaves no file or
// temporary file behind, and keeps an old file of that name as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/running_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOutputFailed = 73;

class RecordingFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("recording-failure");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The staged program in dir with args; with a limit, no file may grow past limitBytes
  // (writes past it fail as on a full disk).
  ProgramRun run(const std::vector<std::string>& args, rlim_t limitBytes = RLIM_INFINITY) {
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return RunningProgram(StageDir() + "/quintor", all,
                          {.workingDir = dir, .fileSizeLimit = limitBytes})
        .wait();
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in dir but the lecture's own files and the frames the short runs leave.
  std::vector<std::string> outputs() const {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      const std::string extension = entry.path().extension().string();
      if (name == "quintor.win" || extension == ".CHR" || extension == ".mgm") continue;
      found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  std::string dir;
};

TEST_F(RecordingFailureTest, AKindOfFileItCannotMakeEndsTheRunBeforeItStarts) {
  for (const char* name : {"run.png", "run", "run.gif.txt", ".gif"}) {
    SCOPED_TRACE(name);
    put("old.mp4", "old");
    const ProgramRun r = run({"--record=old.mp4", std::string("--record=") + name, "/?"});
    EXPECT_EQ(r.exitCode, kOutputFailed);
    EXPECT_NE(
        r.err.find(std::string("--record=") + name + ": cannot make a recording of that kind"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(read("old.mp4"), "old");
    EXPECT_EQ(outputs(), (std::vector<std::string>{"old.mp4"}));
  }
}

TEST_F(RecordingFailureTest, ADirectoryThatDoesNotExistEndsTheRunBeforeItStarts) {
  const std::vector<std::string> cases[] = {
      {"--record=missing/run.mp4"},
      {"--record=missing/run.webm"},
      {"--record=missing/run.html"},
      {"--subtitles=missing/run"},
      {"--record=run.mp4", "--subtitles=missing/run"},
  };
  for (const std::vector<std::string>& outputs_ : cases) {
    SCOPED_TRACE(outputs_.back());
    std::vector<std::string> args = outputs_;
    args.push_back("/?");
    const ProgramRun r = run(args);
    EXPECT_EQ(r.exitCode, kOutputFailed);
    EXPECT_NE(r.err.find("missing/run"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no such directory"), std::string::npos) << r.err;
    EXPECT_TRUE(outputs().empty()) << ::testing::PrintToString(outputs());
  }
}

// The run plays on; each recording that cannot be completed fails alone, named with its
// reason, and the run ends with 73.
TEST_F(RecordingFailureTest, ADiskThatFillsUpFailsTheRecordingAndKeepsTheOldFile) {
  const char* kinds[] = {"run.mp4", "run.webm", "run.gif", "run.html"};
  for (const char* name : kinds) {
    SCOPED_TRACE(name);
    put(name, "old");
    const ProgramRun r =
        run({"--record=" + std::string(name), "--press=Esc@scene:1", "1", "1"}, 64 * 1024);
    EXPECT_EQ(r.exitCode, kOutputFailed) << r.err;
    const std::string video = std::string(name) == "run.html" ? "run.webm" : name;
    EXPECT_NE(r.err.find("quintor: --record: " + video + ": File too large"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("ended with exit code 73"), std::string::npos) << r.err;
    EXPECT_EQ(read(name), "old");
    EXPECT_EQ(outputs(), (std::vector<std::string>{name})) << r.err;
    fs::remove(path(name));
  }
}

TEST_F(RecordingFailureTest, RecordingsThatCanBeWrittenAreKeptWhenAnotherFails) {
  const ProgramRun r = run(
      {"--record=run.gif", "--record=run.mp4", "--subtitles=run", "--press=Esc@scene:1", "1", "1"},
      512 * 1024);
  EXPECT_EQ(r.exitCode, kOutputFailed) << r.err;
  EXPECT_NE(r.err.find("--record: run.mp4: File too large"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("--record: run.gif"), std::string::npos) << r.err;
  EXPECT_EQ(outputs(), (std::vector<std::string>{"run.en.vtt", "run.gif", "run.ru.vtt"}));
}

}  // namespace
