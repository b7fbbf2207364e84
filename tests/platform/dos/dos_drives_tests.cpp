// Drives and current directories: where C: starts, ChDir over 8.3 names and aliases,
// the tree's edge that no path crosses, drive A: that is never ready, and the drive
// parameter query.

#include <gtest/gtest.h>

#include "dos/dos_drives.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos_tree.h"

namespace {

using DosDrives = DosTree;

// Drive 0 stands for the current drive and drive 3 for C:, so both answers must agree while C: is
// current.
TEST_F(DosDrives, CurrentDirectoryStartsWhereTheHostWorkingDirectoryIs) {
  struct Case {
    std::string workingDir;
    std::string dir;
  };
  // A long name comes back as its 8.3 alias: spaces are dropped, six letters are kept and ~1 is
  // added, so "Long Directory Name" gives LONGDI~1.
  const Case cases[] = {{"", "C:\\"},
                        {"demo", "C:\\DEMO"},
                        {"demo/pics", "C:\\DEMO\\PICS"},
                        {"Long Directory Name", "C:\\LONGDI~1"},
                        {"..", "C:\\"}};  // outside the tree
  for (const Case& c : cases) {
    SCOPED_TRACE("working directory \"" + c.workingDir + "\"");
    MapAt(c.workingDir);
    EXPECT_EQ(GetDir(0), c.dir);
    EXPECT_EQ(GetDir(3), c.dir);
  }
}

TEST_F(DosDrives, InitRefusesARootThatIsNotADirectory) {
  std::string error;
  EXPECT_FALSE(DosInit(host("nosuch").string(), root_.string(), &error));
  EXPECT_NE(error.find("nosuch"), std::string::npos) << error;
  EXPECT_FALSE(DosInit(host("readme").string(), root_.string(), &error));
  EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
}

TEST_F(DosDrives, ChDirFollowsDosNamesWithoutRegardToCaseAndStaysInTheTree) {
  struct Case {
    std::string path;
    std::string dir;
  };
  const Case cases[] = {
      {"PICS", "C:\\DEMO\\PICS"},
      {"pics\\", "C:\\DEMO\\PICS"},
      {"\\", "C:\\"},
      {"C:\\", "C:\\"},
      {"..", "C:\\"},
      {".", "C:\\DEMO"},
      {"..\\demo\\..", "C:\\"},
      {"\\longdi~1", "C:\\LONGDI~1"},
      {"C:\\Demo\\.\\Pics\\..\\PICS", "C:\\DEMO\\PICS"},
      {"/demo/pics", "C:\\DEMO\\PICS"},
      {"C:pics", "C:\\DEMO\\PICS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ChDir \"" + c.path + "\" from C:\\DEMO");
    // Mapping again puts the current directory back to C:\DEMO, so no case depends on the one
    // before. "..\demo\.." climbs to the root, enters DEMO and climbs out to C:\, while "C:pics",
    // with no backslash after the drive, starts from DEMO.
    MapAt("demo");
    ChDir(c.path);
    EXPECT_EQ(GetDir(0), c.dir);
  }
}

TEST_F(DosDrives, FailedChDirKeepsTheDirectoryAndReportsItsCode) {
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"NOSUCH", kIoPathNotFound},
      {"\\readme", kIoPathNotFound},
      {"", kIoPathNotFound},
      {"PI*", kIoPathNotFound},
      {"..\\..", kIoPathNotFound},  // a root has no parent
      {"\\..\\DEMO", kIoPathNotFound},
      {"..\\..\\c", kIoPathNotFound},
      {"\\Long Directory Name", kIoPathNotFound},  // long names only through the alias
      {"A:\\", kIoDriveNotReady},
      {"B:\\", kIoInvalidDrive},
      {"D:\\", kIoInvalidDrive},
      {"1:\\", kIoInvalidDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ChDir \"" + c.path + "\" from C:\\DEMO");
    MapAt("demo");
    {
      // With checks on, the failing ChDir would halt. The block ends once the code is fetched, so
      // GetDir runs with checks on again and nothing pending.
      IoChecksOff off;
      ChDir(c.path);
      EXPECT_EQ(IOResult(), c.code);
    }
    EXPECT_EQ(GetDir(0), "C:\\DEMO");
  }
}

TEST_F(DosDrives, DriveANeverBecomesCurrent) {
  EXPECT_EQ(GetDir(1), "A:\\");
  EXPECT_EQ(HaltCodeOf([] { ChDir("A:\\"); }), kIoDriveNotReady);
  EXPECT_EQ(GetDir(0), "C:\\");
  DosFile f;
  Assign(f, "A:\\F.MGM");
  IoChecksOff off;
  Reset(f);
  // The code has to be fetched here, or Rewrite would be skipped while the error of Reset is
  // pending.
  EXPECT_EQ(IOResult(), kIoDriveNotReady);
  Rewrite(f);
  EXPECT_EQ(IOResult(), kIoDriveNotReady);
}

TEST_F(DosDrives, OnlyDriveCHasAParameterBlock) {
  for (int drive = 0; drive <= 26; ++drive) {
    SCOPED_TRACE(testing::Message() << "drive number " << drive);
    // The start value is no drive the query may report, so a 2 below proves it was filled in. The
    // block counts drives from 0: C: is 2 there but 3 in the query.
    std::uint8_t blockDrive = 0xFF;
    bool present = QueryDriveParams(static_cast<std::uint8_t>(drive), blockDrive);
    EXPECT_EQ(present, drive == 0 || drive == 3);
    if (present) {
      EXPECT_EQ(blockDrive, 2);
    }
  }
}

TEST_F(DosDrives, NoPathReachesTheHostOutsideTheTree) {
  const char* paths[] = {"..\\outside.txt",       "C:\\..\\outside.txt",
                         "\\..\\..\\outside.txt", "demo\\..\\..\\outside.txt",
                         "../outside.txt",        "..\\..\\escape.txt"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    DosFile f;
    Assign(f, path);
    IoChecksOff off;
    Reset(f);
    EXPECT_EQ(IOResult(), kIoPathNotFound);
    Rewrite(f);
    EXPECT_EQ(IOResult(), kIoPathNotFound);
  }
  // A refused Rewrite must leave no file behind, neither beside the tree nor inside it, where a
  // path clipped at the root would land.
  EXPECT_FALSE(std::filesystem::exists(base_ / "escape.txt"));
  EXPECT_FALSE(hostExists("escape.txt"));
}

TEST_F(DosDrives, MkDirAndRmDirWorkInsideTheTree) {
  MkDir("NewDir");
  EXPECT_TRUE(std::filesystem::is_directory(host("NewDir")));
  ChDir("newdir");
  EXPECT_EQ(GetDir(0), "C:\\NEWDIR");
  struct Case {
    void (*op)(std::string_view);
    std::string path;
    int code;
  };
  // These run with C:\NEWDIR current, so "." names that directory. DEMO is refused because it
  // still holds PICS. Each case fails, so the next one starts from the same directory.
  const Case cases[] = {
      {MkDir, "\\NEWDIR", kIoAccessDenied},  {MkDir, "\\nosuch\\x", kIoPathNotFound},
      {MkDir, "\\bad*dir", kIoPathNotFound}, {RmDir, "\\DEMO", kIoAccessDenied},
      {RmDir, ".", kIoCurrentDirectory},     {RmDir, "\\", kIoCurrentDirectory},
      {RmDir, "\\nosuch", kIoPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    IoChecksOff off;
    c.op(c.path);
    EXPECT_EQ(IOResult(), c.code);
  }
  // Step out first: removing the current directory is an error, and with checks on again it would
  // halt the test.
  ChDir("\\");
  RmDir("NEWDIR");
  EXPECT_FALSE(hostExists("NewDir"));
}

}  // namespace
