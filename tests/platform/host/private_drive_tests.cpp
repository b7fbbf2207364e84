// The installed program's drive C:: a fresh private directory with a copy of the data,
// removed at the end without following a link out of it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/private_drive.h"
#include "host/process_identity.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Checks on the real file system how a run's drive directory is created, filled by copying and
// removed, and how directories left by processes that have gone are swept away. SetUp gives each
// test its own temporary tree in dir and TearDown deletes it. The tests lay out sources, link
// targets and drives there with put, which makes the parent directories first. read gives an empty
// string for a file it cannot open, so comparing contents also shows that the file is there.
class PrivateDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("private-drive");
    // A fatal failure here skips the test body, so no path such as "/tree" is ever built at the
    // root from an empty dir.
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
  }
  std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string dir;
};

TEST_F(PrivateDriveTest, IsAFreshDirectoryOfItsOwnRemovedWithEverythingInIt) {
  std::string drivePath;
  {
    // The inner block ends the drive's lifetime, so its destructor has run before the path is
    // checked again.
    PrivateDrive drive;
    std::string error;
    ASSERT_TRUE(drive.create(&error)) << error;
    drivePath = drive.path();
    struct stat st;
    ASSERT_EQ(stat(drivePath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_empty(drivePath));
    // A file two levels down makes the removal recursive: a plain rmdir fails on a directory that
    // is not empty.
    put(drivePath + "/sub/deeper/file.mgm", "x");
  }
  EXPECT_FALSE(fs::exists(drivePath));
}

TEST_F(PrivateDriveTest, RemovingNeverFollowsALinkOutOfTheTree) {
  put(dir + "/outside/keep.txt", "keep");
  put(dir + "/tree/a/file", "x");
  // One link to a directory inside the tree and one to a file at its top: following either could
  // reach keep.txt.
  fs::create_directory_symlink(dir + "/outside", dir + "/tree/a/link");
  fs::create_symlink(dir + "/outside/keep.txt", dir + "/tree/file-link");
  EXPECT_TRUE(RemoveTreeNoFollow(dir + "/tree"));
  EXPECT_FALSE(fs::exists(dir + "/tree"));
  EXPECT_EQ(read(dir + "/outside/keep.txt"), "keep");
  EXPECT_TRUE(RemoveTreeNoFollow(dir + "/tree"));  // gone already
}

TEST_F(PrivateDriveTest, CopiesTheRegularFilesKeepingWhatIsThereAndWhatMayRun) {
  put(dir + "/data/quintor.win", "lecture");
  put(dir + "/data/TRIP.CHR", "font");
  put(dir + "/data/sub/ignored", "x");
  put(dir + "/programs/zvk", "#!/bin/sh\n");
  fs::permissions(dir + "/programs/zvk", fs::perms::owner_all);
  fs::create_symlink("/etc/passwd", dir + "/data/passwd");
  put(dir + "/drive/TRIP.CHR", "the user's own");
  std::string error;
  ASSERT_TRUE(CopyDriveFiles({dir + "/data", dir + "/programs"}, dir + "/drive", &error)) << error;
  EXPECT_EQ(read(dir + "/drive/quintor.win"), "lecture");
  EXPECT_EQ(read(dir + "/drive/TRIP.CHR"), "the user's own");
  EXPECT_FALSE(fs::exists(dir + "/drive/sub"));
  // exists() on a path follows links; symlink_status looks at the entry itself, so a copied link
  // would be noticed too.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/drive/passwd")));
  EXPECT_NE(fs::status(dir + "/drive/zvk").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_FALSE(CopyDriveFiles({dir + "/missing"}, dir + "/drive", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// Private drives of runs whose process has gone are removed from $TMPDIR; others stay.
TEST_F(PrivateDriveTest, DrivesOfRunsWhoseProcessIsGoneAreRemoved) {
  const char* saved = std::getenv("TMPDIR");
  // Copied because setenv may invalidate what getenv returned; saved is later only compared with
  // null, to tell an unset variable from an empty one.
  const std::string restore = saved ? saved : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  PrivateDrive own;
  ASSERT_TRUE(own.create(nullptr));
  const ProcessIdentity self = ThisProcess();
  // The pid is that of this living process but the start time is one tick off, so a matching pid
  // alone must not keep the directory.
  const std::string stale =
      dir + "/quintor-" + IdentityTag({self.pid, self.startTicks + 1}) + "-abcdef";
  put(stale + "/noname.mgm", "x");
  fs::create_directory_symlink(dir + "/outside", stale + "/link");
  put(dir + "/outside/keep", "keep");
  const std::string others[] = {dir + "/quintor-abcdef", dir + "/quintor-1-2-abc"};
  for (const std::string& other : others) fs::create_directory(other);
  RemoveStalePrivateDrives();
  // The environment belongs to the whole process, so it is put back before the checks.
  if (saved)
    ::setenv("TMPDIR", restore.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(own.path()));
  EXPECT_EQ(fs::path(own.path()).filename().string().rfind("quintor-" + IdentityTag(self) + "-", 0),
            0u);
  for (const std::string& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  EXPECT_EQ(read(dir + "/outside/keep"), "keep");
}

}  // namespace
