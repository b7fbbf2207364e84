// Runs started in environments that used to break them: standard streams closed, a second
// run on the same drive, limits of file size and of open files, outputs that name one file
// or names too long for the file system, and the leftovers of runs that were killed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/running_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBadUsage = 64;
constexpr int kInternalError = 70;
constexpr int kOutputFailed = 73;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RunEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("run-environment");
    ASSERT_FALSE(dir.empty());
    stageLecture(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static void stageLecture(const std::string& where) {
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR", "250gto.pcx"})
      fs::copy_file(StageDir() + "/" + name, where + "/" + name);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // Every name in where, sorted.
  static std::vector<std::string> Names(const std::string& where) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(where))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The directories in where (the files of the test's own children left aside).
  static std::vector<std::string> Directories(const std::string& where) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(where))
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
    return names;
  }
  static std::vector<std::string> Headless(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    return args;
  }
  ProgramRun run(const std::vector<std::string>& args, ProgramStart start = {}) const {
    if (start.workingDir.empty()) start.workingDir = dir;
    return RunningProgram(StageDir() + "/quintor", Headless(args), start).wait();
  }

  std::string dir;
};

// The progress lines once went into the first files the run opened (the lecture's window
// file, the recordings) and the run then spun for ever.
TEST_F(RunEnvironmentTest, ClosedStandardStreamsLeaveTheLecturesFilesAndTheRecordingsWhole) {
  const std::string lecture = ReadFile(path("quintor.win"));
  const ProgramRun r = run({"--press=Esc@scene:8", "--record=run.gif", "--audio=run.wav"},
                           {.workingDir = dir, .standardStreamsClosed = true});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(ReadFile(path("quintor.win")), lecture);
  const std::string gif = ReadFile(path("run.gif")), wav = ReadFile(path("run.wav"));
  EXPECT_EQ(gif.rfind("GIF89a", 0), 0u);
  EXPECT_EQ(wav.rfind("RIFF", 0), 0u);
  for (const std::string* file : {&gif, &wav}) EXPECT_EQ(file->find("quintor:"), std::string::npos);
  // The next run plays the whole lecture from the same file.
  const ProgramRun next = run({"--press=Esc@scene:25"});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_NE(next.err.find("scene 25/25"), std::string::npos) << next.err;
}

// A run owns its drive: a second run there, by the working directory or by --drive, is
// refused and names the first; a run on another drive goes on beside it, and once the first
// has ended its drive may be used again.
TEST_F(RunEnvironmentTest, ASecondRunOnTheSameDriveIsRefusedAndOneElsewhereIsNot) {
  RunningProgram first(StageDir() + "/quintor", {"--realtime", "--record=" + path("first.gif")},
                       {.workingDir = dir});
  ASSERT_TRUE(AwaitTemporaryOutput(dir));
  const std::string other = path("other");
  fs::create_directory(other);
  stageLecture(other);
  const std::string holder = "(process " + std::to_string(first.pid()) + ")";
  for (const ProgramRun& second :
       {run({"--press=Esc@1"}),
        run({"--press=Esc@1", "--drive=C:" + dir}, {.workingDir = other})}) {
    EXPECT_EQ(second.exitCode, kBadUsage) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("is in use by another run " + holder), std::string::npos)
        << second.err;
  }
  const ProgramRun beside = run({"--press=Esc@scene:2"}, {.workingDir = other});
  EXPECT_EQ(beside.exitCode, 0) << beside.err;
  first.signal(SIGTERM);
  const ProgramRun ended = first.wait();
  EXPECT_EQ(ended.exitCode, 128 + SIGTERM) << ended.err;
  EXPECT_EQ(ReadFile(path("first.gif")).rfind("GIF89a", 0), 0u);
  const ProgramRun after = run({"--press=Esc@1"});
  EXPECT_EQ(after.exitCode, 0) << after.err;
}

// Past the limit of file size (ulimit -f) a write fails as on a full disk: the lecture's
// frame with its disk write error, a recording with 73; nothing half-written is left.
TEST_F(RunEnvironmentTest, TheFileSizeLimitFailsAWriteAsAFullDiskDoes) {
  const ProgramRun frame = run({"1", "1"}, {.workingDir = dir, .fileSizeLimit = 512});
  EXPECT_EQ(frame.exitCode, 101) << frame.err;
  EXPECT_EQ(frame.out, "Runtime error 101.\n");
  std::ofstream(path("run.gif")) << "old";
  const ProgramRun recording = run({"--record=run.gif", "--press=Esc@scene:2", "1", "1"},
                                   {.workingDir = dir, .fileSizeLimit = 64 * 1024});
  EXPECT_EQ(recording.exitCode, kOutputFailed) << recording.err;
  EXPECT_NE(recording.err.find("run.gif: File too large"), std::string::npos) << recording.err;
  EXPECT_EQ(ReadFile(path("run.gif")), "old");
  for (const std::string& name : Names(dir)) EXPECT_FALSE(name.ends_with(".part")) << name;
}

// The descriptors open in this process, which a child inherits at most.
rlim_t OpenDescriptors() {
  rlim_t open = 0;
  for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd"))
    ++open;
  return open;
}

// Too few descriptors for the program's files and the host's outputs: a clear message
// before anything starts, rather than the window file "not found" or a stall. A few are left
// free beyond those the child inherits, which a sanitized build's run time needs itself.
TEST_F(RunEnvironmentTest, TooFewFileDescriptorsEndTheRunBeforeItStarts) {
  const std::vector<std::string> before = Names(dir);
  const rlim_t inherited = OpenDescriptors();
  for (const rlim_t limit : {inherited + 4, inherited + 8, inherited + 30}) {
    SCOPED_TRACE(limit);
    const ProgramRun r = run({"--record=run.gif"}, {.workingDir = dir, .descriptorLimit = limit});
    EXPECT_EQ(r.exitCode, kInternalError) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("too few file descriptors: a run needs "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(ulimit -n)"), std::string::npos) << r.err;
    EXPECT_EQ(Names(dir), before);
  }
  const ProgramRun enough =
      run({"--press=Esc@scene:2"}, {.workingDir = dir, .descriptorLimit = 128});
  EXPECT_EQ(enough.exitCode, 0) << enough.err;
}

// Two outputs that name one file, however spelt, are refused before anything is written,
// both options named: one of them would be lost.
TEST_F(RunEnvironmentTest, TwoOutputsNamingOneFileAreRefusedWithBothOptions) {
  fs::create_directory(path("sub"));
  fs::create_symlink("s.gif", path("link.gif"));
  std::ofstream(path("s.gif")) << "old";
  const std::vector<std::vector<std::string>> cases = {
      {"--audio=s.gif", "--record=s.gif"},
      {"--record=v.html", "--audio=v.webm"},
      {"--subtitles=t", "--audio=t.en.vtt"},
      {"--screenshot=1:a.png", "--screenshot=2:./a.png"},
      {"--record=s.gif", "--record=sub/../s.gif"},
      {"--record=s.gif", "--audio=link.gif"},
      {"--record=" + path("s.gif"), "--screenshot=scene:2:s.gif"},
  };
  const std::vector<std::string> before = Names(dir);
  for (const std::vector<std::string>& outputs : cases) {
    SCOPED_TRACE(outputs[0] + " " + outputs[1]);
    const ProgramRun r = run(outputs);
    EXPECT_EQ(r.exitCode, kBadUsage) << r.err;
    EXPECT_NE(r.err.find(" name one file, "), std::string::npos) << r.err;
    for (const std::string& option : outputs)
      EXPECT_NE(r.err.find(option + " "), std::string::npos) << r.err;
    EXPECT_EQ(Names(dir), before);
    EXPECT_EQ(ReadFile(path("s.gif")), "old");
  }
}

// A name longer than the file system takes is found before the run, not after it.
TEST_F(RunEnvironmentTest, AnOutputNameTooLongForTheFileSystemEndsTheRunBeforeItStarts) {
  const std::string name(300, 'n');
  for (const std::string& option :
       {"--screenshot=1:" + name + ".png", "--record=" + name + ".gif", "--subtitles=" + name}) {
    SCOPED_TRACE(option.substr(0, 20));
    const ProgramRun r = run({option});
    EXPECT_EQ(r.exitCode, kOutputFailed) << r.err;
    EXPECT_EQ(r.out, "");  // the program never started
    EXPECT_NE(r.err.find("File name too long"), std::string::npos) << r.err;
  }
}

// SIGQUIT ends the run as the other stop signals do; what a run killed outright left (its
// temporary recording, an installed run's private drive) is removed when the next starts.
TEST_F(RunEnvironmentTest, WhatAKilledRunLeftIsRemovedByTheNext) {
  const std::string out = path("out");
  fs::create_directory(out);
  {
    RunningProgram quit(StageDir() + "/quintor", {"--realtime", "--record=" + out + "/a.gif"},
                        {.workingDir = dir});
    ASSERT_TRUE(AwaitTemporaryOutput(out));
    quit.signal(SIGQUIT);
    const ProgramRun r = quit.wait();
    EXPECT_EQ(r.exitCode, 128 + SIGQUIT) << r.err;
    EXPECT_EQ(Names(out), std::vector<std::string>{"a.gif"});
  }
  RunningProgram killed(StageDir() + "/quintor", {"--realtime", "--record=" + out + "/b.gif"},
                        {.workingDir = dir});
  ASSERT_TRUE(AwaitTemporaryOutput(out));
  killed.signal(SIGKILL);
  killed.wait();
  ASSERT_EQ(Names(out).size(), 2u);  // a.gif and the temporary file
  const ProgramRun next = run({"--record=" + out + "/c.gif", "--press=Esc@1"});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(Names(out), (std::vector<std::string>{"a.gif", "c.gif"}));
}

// The installed program (its data in ../share/quintor and ../lib/quintor beside bin/) plays on a
// private drive in $TMPDIR; a killed run's drive is removed by the next run, which leaves none
// itself.
TEST_F(RunEnvironmentTest, AKilledInstalledRunsPrivateDriveIsRemovedByTheNext) {
  const std::string prefix = path("usr"), tmp = path("tmp"), home = path("home");
  fs::create_directories(prefix + "/bin");
  fs::create_directories(prefix + "/share/quintor");
  fs::create_directories(prefix + "/lib/quintor");
  fs::copy_file(StageDir() + "/zvk", prefix + "/lib/quintor/zvk");
  fs::create_directory(tmp);
  fs::create_directory(home);
  fs::copy_file(StageDir() + "/quintor", prefix + "/bin/quintor");
  stageLecture(prefix + "/share/quintor");
  const char* const savedTmp = std::getenv("TMPDIR");
  const std::string restore = savedTmp ? savedTmp : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  {
    RunningProgram killed(prefix + "/bin/quintor", {"--realtime"}, {.workingDir = home});
    for (int i = 0; i < 500 && Directories(tmp).empty(); ++i) ::usleep(10000);
    ASSERT_EQ(Directories(tmp).size(), 1u);
    killed.signal(SIGKILL);
    killed.wait();
  }
  EXPECT_EQ(Directories(tmp).size(), 1u);
  const ProgramRun next =
      RunningProgram(prefix + "/bin/quintor", {"--headless", "--press=Esc@1"}, {.workingDir = home})
          .wait();
  if (savedTmp)
    ::setenv("TMPDIR", restore.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_TRUE(Directories(tmp).empty()) << ::testing::PrintToString(Directories(tmp));
  EXPECT_TRUE(Names(home).empty());
}

}  // namespace
