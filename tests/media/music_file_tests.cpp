// Music files: one 256-byte record holding a length-prefixed play string, written and read
// byte for byte; failures are reported as DOS codes and leave nothing pending.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos_io.h"
#include "media/music_file.h"
#include "regions/ui_screen_fixture.h"

namespace {

class MusicFile : public UiScreenTest {};

// The record as the file layout has it: the length, the characters, zeros after them.
std::vector<std::uint8_t> Record(const std::string& s) {
  std::vector<std::uint8_t> bytes(256, 0);
  bytes[0] = static_cast<std::uint8_t>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) bytes[1 + i] = static_cast<std::uint8_t>(s[i]);
  return bytes;
}

TEST_F(MusicFile, SavesOneRecordOfTheStringAndReadsItBack) {
  for (const std::string& s : {std::string("O2 E8 C8"), std::string(), std::string(255, 'C')}) {
    SCOPED_TRACE(s.size());
    EXPECT_EQ(saveMusicFile("chish.ms", s), 0);
    EXPECT_EQ(HostFile("chish.ms"), Record(s));
    PStr<255> back("old");
    EXPECT_EQ(loadMusicFile("CHISH.MS", back), 0);
    EXPECT_EQ(back.str(), s);
  }
}

TEST_F(MusicFile, SavingEmptiesALongerFile) {
  WriteHostFile("chish.ms", std::vector<std::uint8_t>(1000, 'x'));
  EXPECT_EQ(saveMusicFile("chish.ms", "A"), 0);
  EXPECT_EQ(HostFile("chish.ms"), Record("A"));
}

TEST_F(MusicFile, ReadsTheFirstRecordAndIgnoresTheBytesAfterTheString) {
  std::vector<std::uint8_t> bytes = Record("ABC");
  for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = 0xEE;
  bytes.insert(bytes.end(), 300, 'Z');
  WriteHostFile("tune.ms", bytes);
  PStr<255> s;
  EXPECT_EQ(loadMusicFile("tune.ms", s), 0);
  EXPECT_EQ(s.str(), "ABC");
}

TEST_F(MusicFile, AFailedReadKeepsTheStringAndLeavesNoErrorPending) {
  WriteHostFile("short.ms", std::vector<std::uint8_t>(100, 3));
  struct Failure {
    const char* name;
    int code;
  };
  for (const Failure& f : {Failure{"none.ms", kIoFileNotFound}, Failure{"short.ms", kIoDiskRead}}) {
    SCOPED_TRACE(f.name);
    PStr<255> s("O2 E8");
    EXPECT_EQ(loadMusicFile(f.name, s), f.code);
    EXPECT_EQ(s.str(), "O2 E8");
    EXPECT_EQ(IOResult(), 0);
  }
}

TEST_F(MusicFile, AFailedSaveIsReportedAndLeavesNoErrorPending) {
  EXPECT_EQ(saveMusicFile("nodir\\chish.ms", "A"), kIoPathNotFound);
  EXPECT_EQ(IOResult(), 0);
}

}  // namespace
