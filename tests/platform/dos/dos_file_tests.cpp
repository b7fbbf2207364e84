// Files: lookup without regard to case, names of new files, record I/O, positions and
// truncation, the result codes of failing operations, the pending-error rule and the
// halt of an error that is not tested.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "dos/dos_drives.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos_tree.h"
#include "support/test_mounts.h"
#include "types/cp866.h"

namespace {

namespace fs = std::filesystem;

using DosFiles = DosTree;

// Demo is the current directory here, one level below the file. The relative spellings therefore
// climb with "..", and those that begin with a backslash start at the root.
TEST_F(DosFiles, ResetFindsAFileByAnySpellingOfItsName) {
  MapAt("demo");
  const char* spellings[] = {"..\\NONAME.MGM", "..\\noname.mgm",         "..\\NoNaMe.MgM",
                             "C:\\noname.mgm", "\\DEMO\\..\\noname.mgm", "C:..\\noname.mgm",
                             "\\noname.mgmxyz"};  // cut to 8.3 as DOS does
  for (const char* spelling : spellings) {
    SCOPED_TRACE(spelling);
    DosFile f;
    Assign(f, spelling);
    Reset(f, 1);
    // With records of 1 byte the size is the byte count, and 30 is the length of the noname.mgm
    // the fixture lays out.
    EXPECT_EQ(FileSize(f), 30);
    Close(f);
  }
}

TEST_F(DosFiles, RewriteKeepsTheProgramsSpellingOrReusesAnExistingFile) {
  struct Case {
    std::string name;
    std::string hostName;
  };
  // A name is cut to eight characters and its extension to three, so VeryLongName.text becomes
  // VeryLong.tex with its case kept. Directories are matched without regard to case: PICS must
  // lead into the existing pics.
  const Case cases[] = {
      {"Kadr1.mgm", "Kadr1.mgm"},
      {"VeryLongName.text", "VeryLong.tex"},
      {std::string("кадр2.ms"_cp), "кадр2.ms"},
      {"MIXED.TXT", "Mixed.Txt"},  // an existing file is emptied, not doubled
      {"demo\\PICS\\New.pcx", "demo/pics/New.pcx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostName);
    DosFile f;
    Assign(f, c.name);
    Rewrite(f, 1);
    BlockWrite(f, "new", 3);
    Close(f);
    EXPECT_EQ(readHost(c.hostName), "new");
  }
  // The host tells upper from lower case, so a second file could stand beside Mixed.Txt. Its
  // absence shows that the existing one was reused.
  EXPECT_FALSE(hostExists("MIXED.TXT"));
}

// Small reads are served from bytes read ahead; every other operation must see the file
// exactly where the program stands in it.
TEST_F(DosFiles, ReadAheadIsInvisibleToPositionsWritesAndTruncation) {
  MapAt();
  std::string bytes(10000, '\0');
  // The pattern repeats only after 251 bytes, and 4096 is no multiple of 251, so a read that is
  // off by a few bytes or by one 4096-byte block gives different data.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  writeHost("big.bin", bytes);
  DosFile f;
  Assign(f, "big.bin");
  Reset(f, 1);
  char two[2];
  BlockRead(f, two, 2);
  EXPECT_EQ(FilePos(f), 2);
  EXPECT_FALSE(Eof(f));
  Seek(f, 4094);  // a read across the end of the first read-ahead
  char four[4];
  BlockRead(f, four, 4);
  EXPECT_EQ(std::string(four, 4), bytes.substr(4094, 4));
  std::string large(5000, '\0');  // larger than the read-ahead: straight from the host
  // The last read ended at 4094 + 4 = 4098, so this one must cover 4098 to 9097 and leave the
  // position at 9098.
  BlockRead(f, large.data(), 5000);
  EXPECT_EQ(large, bytes.substr(4098, 5000));
  EXPECT_EQ(FilePos(f), 9098);
  BlockRead(f, two, 2);
  BlockWrite(f, "XY", 2);  // lands at 9100, right after what was read
  EXPECT_EQ(FilePos(f), 9102);
  // One byte before the write: the old byte at 9099 must have survived, with "XY" directly behind
  // it.
  Seek(f, 9099);
  char three[3];
  BlockRead(f, three, 3);
  EXPECT_EQ(std::string(three, 3), bytes.substr(9099, 1) + "XY");
  Seek(f, 100);
  // Moves the program to 102 while the host may have read far beyond it. The cut must leave 102
  // bytes.
  BlockRead(f, two, 2);
  Truncate(f);  // cuts where the program stands, not where the host read to
  EXPECT_EQ(FileSize(f), 102);
  EXPECT_TRUE(Eof(f));
  Close(f);
  EXPECT_EQ(readHost("big.bin"), bytes.substr(0, 102));
}

TEST_F(DosFiles, ReadingToTheEndThroughTheReadAheadStopsAtEof) {
  MapAt();
  writeHost("short.bin", "abcdef");
  DosFile f;
  Assign(f, "short.bin");
  Reset(f, 1);
  char c;
  std::string seen;
  // Eof has to count bytes read ahead but not yet handed out. Judging by the host's position alone
  // could end the loop after the first of the six characters.
  while (!Eof(f)) {
    BlockRead(f, &c, 1);
    seen += c;
  }
  EXPECT_EQ(seen, "abcdef");
  // Starts at 9 so that the 0 must have been stored by the call. The form with a count reports the
  // end of the file as no records, not as an error, which would halt here because checks are on.
  std::uint32_t got = 9;
  BlockRead(f, &c, 1, got);
  EXPECT_EQ(got, 0u);
  Close(f);
}

TEST_F(DosFiles, MusicFileRoundTripsOneRecordOf256Bytes) {
  std::uint8_t record[256];
  // All 256 values differ, so a shifted or shortened record cannot compare equal.
  for (int i = 0; i < 256; ++i) record[i] = static_cast<std::uint8_t>(255 - i);
  DosFile f;
  Assign(f, "chish.ms");
  Rewrite(f, 256);
  BlockWrite(f, record, 1);
  // Sizes and positions are in records of the size given to Rewrite: 256 bytes count as 1.
  EXPECT_EQ(FileSize(f), 1);
  EXPECT_EQ(FilePos(f), 1);
  Close(f);
  EXPECT_EQ(std::filesystem::file_size(host("chish.ms")), 256u);

  std::uint8_t back[256] = {};
  // Close keeps the name bound to the variable, so the file can be opened again without another
  // Assign.
  Reset(f, 256);
  EXPECT_FALSE(Eof(f));
  BlockRead(f, back, 1);
  EXPECT_TRUE(Eof(f));
  Close(f);
  EXPECT_EQ(std::memcmp(record, back, 256), 0);
}

TEST_F(DosFiles, SeekFilePosAndTruncateCountRecords) {
  DosFile f;
  Assign(f, "frame.mgm");
  Rewrite(f, 1);
  std::string bytes(100, 'x');
  BlockWrite(f, bytes.data(), 100);
  Seek(f, 40);
  EXPECT_EQ(FilePos(f), 40);
  // Cuts 100 bytes to the 40 before the position. The position is then the end of the file, so the
  // next write appends and makes 43 bytes.
  Truncate(f);
  EXPECT_EQ(FileSize(f), 40);
  EXPECT_TRUE(Eof(f));
  BlockWrite(f, "end", 3);
  Close(f);
  EXPECT_EQ(readHost("frame.mgm"), std::string(40, 'x') + "end");

  // 43 / 8 is 5 with 3 bytes over, and the incomplete record is not counted.
  Reset(f, 8);  // 43 bytes: 5 whole records of 8
  EXPECT_EQ(FileSize(f), 5);
  Seek(f, 2);
  EXPECT_EQ(FilePos(f), 2);
  Close(f);
}

TEST_F(DosFiles, ShortReadsCountWholeRecordsOrFailWithoutACount) {
  DosFile f;
  Assign(f, "noname.mgm");
  char buf[64];
  std::uint32_t got = 99;
  Reset(f, 8);
  BlockRead(f, buf, 10, got);
  EXPECT_EQ(got, 3u);  // 30 bytes: 3 records and a piece
  // No Close comes first: Reset on an open file starts it anew, here with another record size.
  Reset(f, 1);
  BlockRead(f, buf, 50, got);
  EXPECT_EQ(got, 30u);
  Seek(f, 0);
  {
    // Without a count variable a short read is an error: 31 bytes are asked for and 30 are there.
    // Checks are off so that the code can be fetched instead of halting.
    IoChecksOff off;
    BlockRead(f, buf, 31);
    EXPECT_EQ(IOResult(), kIoDiskRead);
  }
  // The position is set explicitly after the failed read. Checks are on again, so reading exactly
  // 30 bytes has to succeed or the program halts.
  Seek(f, 0);
  BlockRead(f, buf, 30);
  Close(f);
}

TEST_F(DosFiles, FailingOperationsReportTheirCodes) {
  struct Case {
    std::string what;
    std::function<void(DosFile&)> op;
    int code;
  };
  // Binds the name before running the operation. Rows that pass an operation without this wrapper
  // work on a variable that was never assigned. Name and operation are captured by value because
  // the returned function outlives the parameters.
  auto assigned = [](std::string name, std::function<void(DosFile&)> op) {
    return [name, op](DosFile& f) {
      Assign(f, name);
      op(f);
    };
  };
  auto reset = [](DosFile& f) { Reset(f, 1); };
  auto rewrite = [](DosFile& f) { Rewrite(f, 1); };
  char buf[4] = {};
  const Case cases[] = {
      {"reset missing", assigned("nosuch.dat", reset), kIoFileNotFound},
      {"reset in missing dir", assigned("nosuch\\x.dat", reset), kIoPathNotFound},
      {"reset on A:", assigned("A:x.dat", reset), kIoDriveNotReady},
      {"reset on Q:", assigned("Q:\\x.dat", reset), kIoInvalidDrive},
      {"reset a directory", assigned("demo", reset), kIoAccessDenied},
      {"reset a wildcard", assigned("*.mgm", reset), kIoFileNotFound},
      {"reset unassigned", reset, kIoNotAssigned},
      {"rewrite unassigned", rewrite, kIoNotAssigned},
      {"rewrite read-only", assigned("locked.dat", rewrite), kIoAccessDenied},
      {"rewrite a directory", assigned("DEMO", rewrite), kIoAccessDenied},
      {"rewrite bad name", assigned("bad*name.txt", rewrite), kIoPathNotFound},
      {"rewrite two dots", assigned("a.b.c", rewrite), kIoPathNotFound},
      {"rewrite in missing dir", assigned("nosuch\\new.txt", rewrite), kIoPathNotFound},
      {"close not open", assigned("readme", [](DosFile& f) { Close(f); }), kIoNotOpen},
      {"read not open", assigned("readme", [&](DosFile& f) { BlockRead(f, buf, 1); }), kIoNotOpen},
      {"size not open", assigned("readme", [](DosFile& f) { FileSize(f); }), kIoNotOpen},
      {"write read-only",
       assigned("locked.dat",
                [&](DosFile& f) {
                  // Opening a read-only file for reading succeeds, so the expected code comes from
                  // the write that follows.
                  Reset(f, 1);
                  BlockWrite(f, buf, 1);
                }),
       kIoAccessDenied},
      {"truncate read-only",
       assigned("locked.dat",
                [](DosFile& f) {
                  Reset(f, 1);
                  Truncate(f);
                }),
       kIoAccessDenied},
      {"seek before start",
       assigned("readme",
                [](DosFile& f) {
                  Reset(f, 1);
                  Seek(f, -1);
                }),
       kIoSeek},
      {"erase missing", assigned("nosuch.txt", [](DosFile& f) { Erase(f); }), kIoFileNotFound},
      {"erase read-only", assigned("locked.dat", [](DosFile& f) { Erase(f); }), kIoAccessDenied},
      {"erase a directory", assigned("demo", [](DosFile& f) { Erase(f); }), kIoAccessDenied},
      {"erase unassigned", [](DosFile& f) { Erase(f); }, kIoNotAssigned},
      {"rename missing", assigned("nosuch", [](DosFile& f) { Rename(f, "x"); }), kIoFileNotFound},
      {"rename onto existing", assigned("readme", [](DosFile& f) { Rename(f, "NONAME.MGM"); }),
       kIoAccessDenied},
      {"rename to A:", assigned("readme", [](DosFile& f) { Rename(f, "A:readme"); }),
       kIoDriveNotReady},
      {"rename bad name", assigned("readme", [](DosFile& f) { Rename(f, "a?"); }), kIoPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DosFile f;
    {
      IoChecksOff off;
      c.op(f);
      EXPECT_EQ(IOResult(), c.code);
      // Fetching the result clears it, so a second call gives 0. The Close below depends on that,
      // since a pending error would turn it into a no-op.
      EXPECT_EQ(IOResult(), 0);
      // Some rows leave the file open, such as the write to a read-only file. Closing it gives the
      // handle back, as only fifteen files may be open at once.
      if (f.state == FileState::Open) Close(f);
    }
  }
}

// A write that does not fit on the disk writes what fits and, as DOS does, answers with
// the short count: an error only for the form that asks for every record.
TEST_F(DosFiles, AFullDiskWritesWhatFitsAndReportsTheShortWrite) {
  MapAt();
  fs::create_directory(host("small"));
  TestMount small;
  std::string why;
  // The host may refuse the mount, in which case the test is skipped with the reason and does not
  // fail.
  if (!small.mountSmall(host("small").string(), 16 * 1024, why)) GTEST_SKIP() << why;
  FillFilesystem(host("small").string());
  const std::vector<char> records(10 * 1000, 'x');
  for (const bool withResult : {true, false}) {
    SCOPED_TRACE(withResult);
    // Shrinking the filler frees 4096 bytes on the full disk, far less than the 10000 the write
    // asks for.
    fs::resize_file(host("small/filler"), fs::file_size(host("small/filler")) - 4096);
    IoChecksOff off;
    DosFile f;
    Assign(f, "SMALL\\OUT.DAT");
    Rewrite(f, 1000);
    std::uint32_t moved = 99;
    if (withResult)
      BlockWrite(f, records.data(), 10, moved);
    else
      BlockWrite(f, records.data(), 10);
    // Fetching the code here also clears the way for the next write, which a pending 101 would
    // stop.
    EXPECT_EQ(IOResult(), withResult ? 0 : 101);
    if (withResult) {
      EXPECT_EQ(moved, 4u);  // a page of 4096 bytes held four whole records
    }
    // The four records used 4000 of the 4096 bytes. The 96 left cannot hold another record, so the
    // count is 0, and with a count variable that is no error.
    BlockWrite(f, records.data(), 1, moved);  // and the full disk takes nothing more
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(moved, 0u);
    Close(f);
    EXPECT_EQ(IOResult(), 0);
    fs::remove(host("small/OUT.DAT"));
  }
}

TEST_F(DosFiles, APendingErrorStopsFileOperationsUntilItIsFetched) {
  DosFile missing, made;
  Assign(missing, "nosuch.dat");
  Assign(made, "made.dat");
  IoChecksOff off;
  Reset(missing);
  Rewrite(made);  // does nothing: the error of Reset is still pending
  // Skipped like the Rewrite, which is why GetDir still answers with the root.
  ChDir("demo");
  EXPECT_FALSE(hostExists("made.dat"));
  EXPECT_EQ(GetDir(0), "C:\\");
  // The code is that of the first failure. The operations skipped after it have not replaced it.
  EXPECT_EQ(IOResult(), kIoFileNotFound);
  Rewrite(made);
  EXPECT_EQ(IOResult(), 0);
  Close(made);
  EXPECT_TRUE(hostExists("made.dat"));
}

// An interrupt handler's own file operations run between the program's operation and its
// fetch of the result: they see none of it, and leave it as it was, with none of their own.
TEST_F(DosFiles, AHandlersOwnOperationsKeepTheProgramsPendingResult) {
  IoChecksOff off;
  DosFile f;
  Assign(f, "nosuch.dat");
  // Leaves "file not found" pending on purpose, as the program's result that has not been fetched
  // yet.
  Reset(f, 1);
  {
    PendingResultKept kept;
    DosFile own;
    Assign(own, "readme");
    Reset(own, 1);
    // The handler's Reset was carried out although the program's error is pending outside, so the
    // scope must have set that error aside.
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(FileSize(own), 5);
    Close(own);
    Assign(own, "missing.dat");
    Reset(own, 1);  // its failure goes with the scope, and halts nothing
  }
  // Leaving the scope brings back the program's code. The handler's own failure on missing.dat
  // leaves no trace, as the second fetch gives 0.
  EXPECT_EQ(IOResult(), kIoFileNotFound);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(DosFiles, AnErrorThatIsNotTestedHaltsWithItsCode) {
  std::string& out = stdout_;
  struct Case {
    std::string what;
    std::function<void()> op;
    int code;
  };
  const Case cases[] = {
      {"reset missing",
       [] {
         DosFile f;
         Assign(f, "nosuch.dat");
         Reset(f);
       },
       kIoFileNotFound},
      {"chdir missing", [] { ChDir("nosuch"); }, kIoPathNotFound},
      {"short read",
       [] {
         DosFile f;
         char buf[40];
         Assign(f, "noname.mgm");
         Reset(f, 1);
         BlockRead(f, buf, 40);
       },
       kIoDiskRead},
      {"close not open",
       [] {
         DosFile f;
         Assign(f, "readme");
         Close(f);
       },
       kIoNotOpen},
      {"error left pending, then a checked operation",
       [] {
         DosFile f;
         Assign(f, "chish.ms");
         {
           // The scope ends without a call of IOResult, so the error outlives it. The halt then
           // comes at a later checked operation, with the code of this Reset, although readme
           // exists.
           IoChecksOff off;
           Reset(f, 256);
         }
         Assign(f, "readme");
         Reset(f);
       },
       kIoFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The output is compared as a whole, so each case starts with it empty.
    out.clear();
    EXPECT_EQ(HaltCodeOf(c.op), c.code);
    EXPECT_EQ(out, "Runtime error " + std::to_string(c.code) + ".\n");
    EXPECT_EQ(IOResult(), 0);  // the exit procedures find no error pending
    // A halted case can leave a file open, as the short read does. Every case therefore starts
    // from a reset DOS with the drive mapped again.
    ResetDos();
    MapAt();
  }
}

TEST_F(DosFiles, FifteenFilesMayBeOpenAtOnce) {
  DosFile files[16];
  for (int i = 0; i < 15; ++i) {
    Assign(files[i], "readme");
    Reset(files[i], 1);
  }
  Assign(files[15], "readme");
  {
    IoChecksOff off;
    Reset(files[15], 1);
    EXPECT_EQ(IOResult(), kIoTooManyOpenFiles);
  }
  // Frees one handle, which the refused sixteenth variable can now take. All fifteen are then in
  // use again.
  Close(files[3]);
  Reset(files[15], 1);
  EXPECT_EQ(FileSize(files[15]), 5);
  Assign(files[0], "noname.mgm");  // binding an open variable anew frees its handle
  // Succeeds only because the Assign above released the handle this variable still held.
  Reset(files[0], 1);
  EXPECT_EQ(FileSize(files[0]), 30);
  for (DosFile& f : files)
    if (f.state == FileState::Open) Close(f);
}

TEST_F(DosFiles, EraseAndRenameActOnTheHostFile) {
  DosFile f;
  Assign(f, "NONAME.MGM");
  Rename(f, "demo\\Moved.mgm");
  // Rename also changes the name in the variable, so the Reset and the Erase below reach the moved
  // file without a new Assign.
  EXPECT_EQ(f.name, "demo\\Moved.mgm");
  EXPECT_FALSE(hostExists("noname.mgm"));
  EXPECT_EQ(readHost("demo/Moved.mgm"), std::string(30, 'm'));
  Reset(f, 1);
  EXPECT_EQ(FileSize(f), 30);
  Close(f);
  Erase(f);
  EXPECT_FALSE(hostExists("demo/Moved.mgm"));
  IoChecksOff off;
  // The variable keeps its name after the first Erase, so the second one looks for the file again
  // and does not find it.
  Erase(f);
  EXPECT_EQ(IOResult(), kIoFileNotFound);
}

// A file moves by a second name and the old one's removal; a directory, which takes no
// second name, by a rename after a look at the new name.
TEST_F(DosFiles, ADirectoryIsRenamedLikeAFile) {
  DosFile f;
  Assign(f, "DEMO");
  Rename(f, "shown");
  EXPECT_FALSE(hostExists("demo"));
  // The contents move along with the directory: the file is reached under the new name.
  EXPECT_EQ(readHost("shown/pics/a.pcx"), "pcx");
  IoChecksOff off;
  Assign(f, "shown");
  // A new name that is already taken is refused, and the existing file is not replaced. The
  // directory must still stand under its old name.
  Rename(f, "readme");
  EXPECT_EQ(IOResult(), kIoAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory(host("shown")));
}

TEST_F(DosFiles, ReadOnlyFilesOpenForReading) {
  DosFile f;
  Assign(f, "LOCKED.DAT");
  Reset(f, 1);
  char buf[6];
  BlockRead(f, buf, 6);
  EXPECT_EQ(std::string(buf, 6), "locked");
  Close(f);
}

TEST_F(DosFiles, ResetOfAnOpenFileStartsAgainAtTheBeginning) {
  DosFile f;
  Assign(f, "readme");
  Reset(f, 1);
  Seek(f, 3);
  // Opened again without a Close, so the position must go from 3 back to 0.
  Reset(f, 1);
  EXPECT_EQ(FilePos(f), 0);
  Close(f);
}

TEST_F(DosFiles, ResetClosesEveryFileAndStaleVariablesGetInvalidHandle) {
  DosFile f;
  Assign(f, "readme");
  Reset(f, 1);
  ResetDos();
  MapAt();
  IoChecksOff off;
  // The variable still counts as open, but its handle went with ResetDos. The answer is therefore
  // "invalid handle" and not "not open".
  FileSize(f);
  EXPECT_EQ(IOResult(), kIoInvalidHandle);
}

TEST_F(DosFiles, RecordSizeZeroIsARunTimeError) {
  DosFile f;
  Assign(f, "readme");
  // The file exists and can be opened, so the halt comes from the record size alone.
  EXPECT_EQ(HaltCodeOf([&] { Reset(f, 0); }), 200);
}

}  // namespace
