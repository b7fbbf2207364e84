// Output files: checked before a run opens any, written under a temporary name beside their
// final one and renamed into place only when complete.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/output_file.h"
#include "host/process_identity.h"
#include "support/temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

// The helpers put(), read() and names() of the base class look at the directory from outside, as
// another program would, while an OutputFile is at work in it.
class OutputFileTest : public TempDirTest {
 protected:
  OutputFileTest() : TempDirTest("output-file") {}
  // The flush matters: without it the text could still sit in the stream's buffer, and finding the
  // old file unchanged would prove little. A failed assertion here returns only from this helper,
  // not from the test.
  static void write(std::FILE* file, const std::string& text) {
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    ASSERT_EQ(std::fflush(file), 0);
  }
};

TEST_F(OutputFileTest, TheOldFileStaysUntilTheNewOneIsComplete) {
  put("run.gif", "old");
  {
    // The inner block ends the object's life before the last checks, so they also cover its
    // destructor, which must leave a committed file alone.
    OutputFile output;
    std::FILE* file = output.open(path("run.gif"), nullptr);
    ASSERT_NE(file, nullptr);
    write(file, "new");
    EXPECT_EQ(read("run.gif"), "old");
    EXPECT_EQ(names().size(), 2u);  // the file and its temporary
    // In the same directory the final rename stays within one file system; rename() cannot cross
    // from one to another.
    EXPECT_EQ(fs::path(output.temporaryPath()).parent_path(), fs::path(dir_));
    std::string error;
    ASSERT_TRUE(output.commit(&error)) << error;
  }
  EXPECT_EQ(read("run.gif"), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"run.gif"});
}

TEST_F(OutputFileTest, AnUncommittedFileLeavesTheOldOneOrNone) {
  put("run.gif", "old");
  // One name has an old file to preserve and the other has none, so after it nothing at all may be
  // left.
  for (const char* name : {"run.gif", "fresh.wav"}) {
    // Goes out of scope uncommitted at the end of each pass, and its destructor has to remove the
    // temporary.
    OutputFile output;
    std::FILE* file = output.open(path(name), nullptr);
    ASSERT_NE(file, nullptr);
    write(file, "half");
  }
  EXPECT_EQ(read("run.gif"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"run.gif"});
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsPermissionsAndALinkIsWrittenThrough) {
  put("private.png", "old");
  ::chmod(path("private.png").c_str(), 0600);
  // The target is relative and so is resolved from the link's own directory.
  fs::create_symlink("private.png", path("link.png"));
  OutputFile output;
  std::FILE* file = output.open(path("link.png"), nullptr);
  ASSERT_NE(file, nullptr);
  write(file, "new");
  ASSERT_TRUE(output.commit(nullptr));
  // Renaming onto the link itself would have put a plain file in its place and left private.png
  // old.
  EXPECT_TRUE(fs::is_symlink(path("link.png")));
  EXPECT_EQ(read("private.png"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path("private.png").c_str(), &st), 0);
  // The mask drops the file type bits from the mode, leaving the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(OutputFileTest, ATextFileIsWrittenWholeOrSaysWhereItFailed) {
  std::string error;
  EXPECT_FALSE(WriteTextFile(path("missing/a.vtt"), "WEBVTT\n", &error));
  EXPECT_NE(error.find(path("missing/a.vtt")), std::string::npos) << error;
  ASSERT_TRUE(WriteTextFile(path("a.vtt"), "WEBVTT\n", &error)) << error;
  EXPECT_EQ(read("a.vtt"), "WEBVTT\n");
  // The failed write left nothing behind, and the successful one left no temporary.
  EXPECT_EQ(names(), std::vector<std::string>{"a.vtt"});
}

TEST_F(OutputFileTest, PathsThatCannotBeWrittenAreRefusedWithTheirReason) {
  fs::create_directory(path("sub"));
  put("readonly.gif", "keep");
  ::chmod(path("readonly.gif").c_str(), 0444);
  struct Case {
    std::string path;
    std::string reasonPart;  // empty: the path can be written
    // Set for the case that rests on a permission check, which does not hold root back.
    bool onlyForOrdinaryUsers = false;
  };
  // The two long names lie on either side of the limit of 255 bytes for one file name.
  const Case cases[] = {
      {path("new.gif"), ""},
      {path("sub/new.gif"), ""},
      {path("readonly.gif"), "Permission denied", true},
      {path("missing/new.gif"), "no such directory"},
      {path(std::string(256, 'n')), "File name too long"},
      {path(std::string(255, 'n')), ""},
      {path("sub"), "is a directory"},
      {path("sub/"), "is a directory"},
      {"/dev/null", "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.onlyForOrdinaryUsers && ::geteuid() == 0) continue;  // root may write anything
    std::string error;
    EXPECT_EQ(CheckOutputPath(c.path, &error), c.reasonPart.empty()) << error;
    if (!c.reasonPart.empty()) {
      EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
  }
  // The check alone must not truncate or replace a file.
  EXPECT_EQ(read("readonly.gif"), "keep");
}

// A process that has ended, reaped.
ProcessIdentity EndedProcess() {
  const pid_t child = ::fork();
  // _exit() leaves without running the exit handlers or flushing the buffers the child copied from
  // the test.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return {child, ThisProcess().startTicks};
}

TEST_F(OutputFileTest, TemporaryFilesOfRunsWhoseProcessIsGoneAreRemoved) {
  const ProcessIdentity self = ThisProcess(), ended = EndedProcess();
  // A start of 0 stands for an unknown one below, so the test needs a real value to tell the two
  // apart.
  ASSERT_NE(self.startTicks, 0u);
  // The PID is alive but its start differs, so the maker of such a file must be gone.
  const ProcessIdentity reused{self.pid, self.startTicks + 1};  // its PID, another process
  // With the start unknown, a living PID may still be the maker, and the file has to stay.
  const ProcessIdentity unknownStart{self.pid, 0};
  auto temporary = [](const ProcessIdentity& maker, int n) {
    return ".quintor-" + IdentityTag(maker) + "-" + std::to_string(n) + ".part";
  };
  // Kept in turn: a running maker, one that may be running, a tag that cannot be read, an ordinary
  // file, and an ended run's name with a letter after ".part".
  const std::vector<std::string> kept = {temporary(self, 1), temporary(unknownStart, 2),
                                         ".quintor-x-1.part", "run.gif", temporary(ended, 3) + "x"};
  for (const std::string& name : kept) put(name, "x");
  for (const std::string& name : {temporary(ended, 4), temporary(reused, 5)}) put(name, "x");
  fs::create_directory(path(temporary(ended, 6)));  // not a file of ours
  RemoveStaleOutputs(dir_);
  std::vector<std::string> expected = kept;
  expected.push_back(temporary(ended, 6));
  // names() is compared in sorted order, and the process numbers in the names decide that order
  // only at run time.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
}

TEST_F(OutputFileTest, TheTemporaryNameCarriesTheProcessAndItsStart) {
  OutputFile output;
  ASSERT_NE(output.open(path("run.gif"), nullptr), nullptr);
  const std::string name = fs::path(output.temporaryPath()).filename().string();
  // The tag is what lets RemoveStaleOutputs() tell whether the maker still runs; the number after
  // it is left open.
  EXPECT_EQ(name.rfind(".quintor-" + IdentityTag(ThisProcess()) + "-", 0), 0u) << name;
  EXPECT_TRUE(name.ends_with(".part")) << name;
  RemoveStaleOutputs(dir_);  // a running process's file stays
  EXPECT_TRUE(fs::exists(output.temporaryPath()));
}

}  // namespace
