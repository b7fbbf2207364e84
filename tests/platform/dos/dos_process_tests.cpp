// The DOS environment, time of day, and child programs started directly with an
// argument vector in the current directory.

#include <gtest/gtest.h>

#include <filesystem>

#include "dos/dos_clock.h"
#include "dos/dos_drives.h"
#include "dos/dos_io.h"
#include "dos/dos_process.h"
#include "dos_tree.h"
#include "types/cp866.h"

namespace {

namespace fs = std::filesystem;

using DosProcess = DosTree;

TEST_F(DosProcess, EnvironmentHoldsTheCommandInterpreterAndPath) {
  // Variable names are looked up without regard to case but in full: "PAT" must not find PATH. A
  // variable that is not set gives an empty string.
  EXPECT_EQ(GetEnv("COMSPEC"), "C:\\COMMAND.COM");
  EXPECT_EQ(GetEnv("comspec"), "C:\\COMMAND.COM");
  EXPECT_EQ(GetEnv("PATH"), "C:\\");
  EXPECT_EQ(GetEnv("PAT"), "");
  EXPECT_EQ(GetEnv("HOME"), "");
  ASSERT_EQ(EnvCount(), 2);
  EXPECT_EQ(EnvStr(1), "COMSPEC=C:\\COMMAND.COM");
  EXPECT_EQ(EnvStr(2), "PATH=C:\\");
  // Entries count from 1, and an index on either side of the range gives an empty string.
  EXPECT_EQ(EnvStr(0), "");
  EXPECT_EQ(EnvStr(3), "");
}

TEST_F(DosProcess, TimeOfDayComesFromTheTickCounter) {
  std::uint16_t hour, minute, second, sec100;
  GetTime(hour, minute, second, sec100);
  EXPECT_EQ(hour, 10);  // the virtual clock starts at 10:00
  EXPECT_EQ(minute, 0);
  // 61.5 seconds move the clock to 10:01:01; the hundredths are left unchecked.
  machine_.delayMs(61'500);
  GetTime(hour, minute, second, sec100);
  EXPECT_EQ(minute, 1);
  EXPECT_EQ(second, 1);
}

class DosExec : public DosTree {
 protected:
  // A file made by writeHost has no execute permission, so it is added here before Exec can start
  // the script.
  void writeProgram(const std::string& relative, const std::string& text) {
    writeHost(relative, text);
    fs::permissions(host(relative), fs::perms::owner_all);
  }
};

TEST_F(DosExec, ChildGetsTheWordsOfTheTailAndRunsInTheCurrentDirectory) {
  // Each argument is written with "|" after it, so an empty or wrongly split one would show. The
  // relative args.out lands in the directory the child was started in.
  writeProgram("run.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > args.out\nexit 3\n");
  ChDir("demo");
  // Blanks and tabs separate the words, and the two blanks after Zvk must not make an empty
  // argument. No shell sees the tail, so "*" and ";" arrive as they are. The code-page letters
  // reach the child as UTF-8.
  Exec("C:\\RUN.SH", std::string("/C Zvk  C:\\DEMO\\песня.ms\t*;x"_cp));
  EXPECT_EQ(DosError(), 0);
  EXPECT_EQ(DosExitCode(), 3);
  EXPECT_EQ(readHost("demo/args.out"), "/C|Zvk|C:\\DEMO\\песня.ms|*;x|");
}

TEST_F(DosExec, ChildStoppedByASignalEndsAsByBreak) {
  // "$$" is the script's own process number, so the shell kills itself and has no exit code to
  // return.
  writeProgram("kill.sh", "#!/bin/sh\nkill -9 $$\n");
  Exec("KILL.SH", "");
  EXPECT_EQ(DosError(), 0);
  EXPECT_EQ(DosExitCode(), 0x0100);
}

TEST_F(DosExec, ProgramsThatCannotRunReportDosErrors) {
  writeProgram("plain", "echo this is not a program\n");  // no interpreter line: no shell runs it
  struct Case {
    std::string path;
    int error;
  };
  // The errors depend on what is there: a missing file or a directory is not found, a missing
  // directory in front of the name is a path error, and a drive without a disk is not ready.
  // "readme" lacks execute permission; "plain" has it but cannot be loaded, which gives 11
  // instead.
  const Case cases[] = {
      {"C:\\COMMAND.COM", kIoFileNotFound}, {"DEMO", kIoFileNotFound},
      {"nosuch\\x.exe", kIoPathNotFound},   {"A:\\X.EXE", kIoDriveNotReady},
      {"readme", kIoAccessDenied},          {"plain", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Exec(c.path, "/C Zvk x");
    EXPECT_EQ(DosError(), c.error);
  }
  EXPECT_EQ(IOResult(), 0);  // exec reports through DosError only
}

// A program linked into the host runs in place of the file of its name, on the program's
// thread, with the arguments and in the directory a started child would have.
TEST_F(DosExec, ALinkedProgramRunsInPlaceOfItsFile) {
  static std::vector<std::string> given;
  static std::string dirSeen;
  LinkChildProgram("zvk", [](const std::vector<std::string>& args) {
    given = args;
    dirSeen = GetDir(0);
    return 0x105;  // only the low byte is an exit code
  });
  writeHost("zvk", "linked");  // not executable: the file only says the program is there
  ChDir("demo");
  Exec("C:\\ZVK", "/C Zvk noname.ms");
  EXPECT_EQ(DosError(), 0);
  EXPECT_EQ(DosExitCode(), 5);
  EXPECT_EQ(given, (std::vector<std::string>{host("zvk").string(), "/C", "Zvk", "noname.ms"}));
  EXPECT_EQ(dirSeen, "C:\\DEMO");
  given.clear();
  Exec("C:\\DEMO\\ZVK", "");  // no such file: the link alone runs nothing
  EXPECT_EQ(DosError(), kIoFileNotFound);
  EXPECT_TRUE(given.empty());
  LinkChildProgram("zvk", nullptr);
  Exec("C:\\ZVK", "");  // the file alone is no program
  EXPECT_EQ(DosError(), kIoAccessDenied);
}

}  // namespace
