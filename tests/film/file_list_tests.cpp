// The text-mode file list driven by the key feed: the listing's order and texts, the window
// cell by cell with two marks, marks and their renumbering, the moving keys, directories
// entered and left, the results of Enter and Esc, and the screen and directory put back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "film/file_list.h"
#include "film_fixture.h"

namespace {

constexpr std::uint8_t kLeft = 50, kTop = 5, kBottom = 15;  // nine rows inside
constexpr int kFirstRow = kTop + 1;
constexpr int kTextColumn = kLeft + 4;

class FileListTest : public FilmTest {
 protected:
  void SetUp() override {
    FilmTest::SetUp();
    if (HasFatalFailure()) return;
    TextMode();
    RecordListInit(names, sizeof(PStr<12>));
    // Something to find under the window again.
    for (int r = 1; r <= 25; ++r) WriteAt(std::string(80, static_cast<char>('a' + r)), r, 1, 0x4E);
  }
  // Runs the list with the feed; the screen is taken while the feed waits for key
  // shotBeforeKey (0: no picture).
  void Run(std::string_view feed, std::string_view mask = "*.mgm", int shotBeforeKey = 0) {
    ScreenWhen shot(machine, WaitingForFeedKey(shotBeforeKey));
    startKeyFeed(feed);
    runFileList(kLeft, kTop, kBottom, 0x1B, 0x1E, "files", mask, directory, names);
    if (shotBeforeKey != 0) {
      ASSERT_TRUE(shot.taken);
      screen = shot.cells;
      picture = shot.picture;
      cursorName = "";
      firstName = Name(shot, kFirstRow);
      for (int r = kFirstRow; r < kBottom; ++r)
        if (shot.Attr(kTextColumn, r) == 0x03) cursorName = Name(shot, r);
    }
  }
  std::uint8_t ShotChar(int column, int row) const {
    return screen[((row - 1) * 80 + column - 1) * 2];
  }
  std::uint8_t ShotAttr(int column, int row) const {
    return screen[((row - 1) * 80 + column - 1) * 2 + 1];
  }
  static std::string Name(const ScreenWhen& shot, int row) {
    const std::string text = shot.Text(row, kTextColumn, kTextColumn + 11);
    return text.substr(0, text.find(' '));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> result;
    for (std::int16_t i = 1; i <= names.count; ++i) {
      PStr<12> name;
      Seek(names, i);
      GetCurrent(names, &name);
      result.push_back(name.str());
    }
    return result;
  }
  void MakeFiles(int count) {
    for (int i = 1; i <= count; ++i)
      MakeFile("f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mgm");
  }

  PStr<255> directory{"unchanged"};
  RecordList names;
  TextCells screen;
  Frame picture;
  std::string firstName, cursorName;
};

std::string_view Feed(const char* bytes, std::size_t n) {
  return {bytes, n};
}

TEST_F(FileListTest, TheWindowWithTwoMarksCellByCell) {
  MakeFile("b.mgm");
  MakeFile("kadr1.mgm");
  MakeFile("noname.mgm");
  MakeFile("readme.txt");
  MakeDir("pics");
  MakeDir("archive");
  const TextCells before = CurrentCells();
  // Down to entry 4 and 5 (after the two directories), a mark on each, then Esc.
  ScreenWhen shot(machine, WaitingForFeedKey(11));
  startKeyFeed(Feed("\0P\0P\0P \0P \x1b", 11));
  runFileList(kLeft, kTop, kBottom, 0x1B, 0x1E, "files", "*.mgm", directory, names);
  ASSERT_TRUE(shot.taken);
  WriteShot(shot.picture, "film_file_list");

  // The frame: single vertical, double horizontal lines, the title centred, all in 1Bh.
  EXPECT_EQ(shot.Text(kTop, 50, 72),
            "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
            "files"
            "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8");
  EXPECT_EQ(shot.Text(kBottom, 50, 52), "\xD4\xCD\xCD");
  EXPECT_EQ(shot.Char(72, kBottom), 0xBE);
  for (int r = kTop; r <= kBottom; ++r) {
    EXPECT_EQ(shot.Attr(50, r), 0x1B) << r;
    EXPECT_EQ(shot.Attr(72, r), 0x1B) << r;
  }
  EXPECT_EQ(shot.Char(50, 10), 0xB3);
  // Rows: the directories first, then the files, each in sorted order.
  struct Row {
    const char* mark;
    const char* text;
    std::uint8_t markAttr, textAttr;
  };
  const Row rows[] = {
      {"   ", "ARCHIVE      <DIR>", 0x17, 0x1E}, {"   ", "PICS         <DIR>", 0x17, 0x1E},
      {"   ", "B.MGM             ", 0x17, 0x1E}, {"1  ", "KADR1.MGM         ", 0x17, 0x1E},
      {"2  ", "NONAME.MGM        ", 0x0E, 0x03},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].text);
    const int r = kFirstRow + i;
    EXPECT_EQ(shot.Text(r, 51, 53), rows[i].mark);
    EXPECT_EQ(shot.Text(r, 54, 71), rows[i].text);
    for (int c = 51; c <= 53; ++c) EXPECT_EQ(shot.Attr(c, r), rows[i].markAttr) << c;
    for (int c = 54; c <= 71; ++c) EXPECT_EQ(shot.Attr(c, r), rows[i].textAttr) << c;
  }
  for (int r = kFirstRow + 5; r < kBottom; ++r) {
    EXPECT_EQ(shot.Text(r, 51, 71), std::string(21, ' ')) << r;
    for (int c = 51; c <= 71; ++c) EXPECT_EQ(shot.Attr(c, r), 0x1E) << r << "," << c;
  }
  // Esc: no results, the screen as before.
  EXPECT_EQ(directory.str(), "unchanged");
  EXPECT_EQ(names.count, 0);
  EXPECT_EQ(CurrentCells(), before);
  EXPECT_EQ(fileList.fileEntries.count, 0) << "the entry array is emptied";
}

TEST_F(FileListTest, TheLecturesFeedsMoveOneDownAndMarkTwo) {
  MakeFile("b.mgm");
  MakeFile("kadr1.mgm");
  MakeFile("noname.mgm");
  Run(Feed("\0P\x1b", 3), "*.mgm", 3);
  EXPECT_EQ(cursorName, "KADR1.MGM");
  EXPECT_EQ(names.count, 0);
  Run(Feed("\0P \0P \x1b", 7), "*.mgm", 7);
  EXPECT_EQ(ShotChar(kLeft + 1, kFirstRow), ' ') << "entry 1 not marked";
  EXPECT_EQ(ShotChar(kLeft + 1, kFirstRow + 1), '1') << "entry 2 marked 1";
  EXPECT_EQ(ShotChar(kLeft + 1, kFirstRow + 2), '2') << "entry 3 marked 2";
  EXPECT_EQ(cursorName, "NONAME.MGM");
  EXPECT_EQ(names.count, 0) << "left with Esc";
  EXPECT_EQ(directory.str(), "unchanged");
}

TEST_F(FileListTest, EnterReturnsTheMarkedFilesInMarkingOrder) {
  MakeFile("b.mgm");
  MakeFile("kadr1.mgm");
  MakeFile("noname.mgm");
  struct Case {
    const char* what;
    std::string_view feed;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"no mark: the file under the cursor", Feed("\0P\r", 3), {"KADR1.MGM   "}},
      {"marked out of order", Feed("\0O \0G \r", 7), {"NONAME.MGM  ", "B.MGM       "}},
      {"unmarking the first of three renumbers the others",
       Feed(" \0P \0P \0G \r", 11),
       {"KADR1.MGM   ", "NONAME.MGM  "}},
      {"unmarking the last keeps the others",
       Feed(" \0P \0P  \0G\r", 11),
       {"B.MGM       ", "KADR1.MGM   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordListInit(names, sizeof(PStr<12>));
    directory = "unchanged";
    Run(c.feed);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(directory.str(), "C:\\");
  }
}

TEST_F(FileListTest, TheMovingKeys) {
  MakeFiles(20);  // nine rows show F01..F09 at the start
  struct Case {
    std::string_view feed;  // then Enter
    const char* first;
    const char* cursor;
  };
  const Case cases[] = {
      {Feed("\0P", 2), "F01.MGM", "F02.MGM"},
      {Feed("\0P\0P\0P\0P\0P\0P\0P\0P\0P", 18), "F02.MGM", "F10.MGM"},
      {Feed("\0O", 2), "F12.MGM", "F20.MGM"},
      {Feed("\0O\0H\0H\0H\0H\0H\0H\0H\0H\0H", 20), "F11.MGM", "F11.MGM"},
      {Feed("\0Q", 2), "F09.MGM", "F09.MGM"},
      {Feed("\0Q\0Q", 4), "F12.MGM", "F12.MGM"},
      {Feed("\0Q\0Q\0Q", 6), "F12.MGM", "F20.MGM"},
      {Feed("\0O\0I", 4), "F04.MGM", "F12.MGM"},
      {Feed("\0O\0I\0I", 6), "F01.MGM", "F09.MGM"},
      {Feed("\0P\0P\0P\0P\0I", 10), "F01.MGM", "F01.MGM"},
      {Feed("\0O\0G", 4), "F01.MGM", "F01.MGM"},
      {Feed("\0H\0I", 4), "F01.MGM", "F01.MGM"},
      {Feed("\0O\0P\0Q", 6), "F12.MGM", "F20.MGM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.feed)));
    RecordListInit(names, sizeof(PStr<12>));
    const std::string feed = std::string(c.feed) + "\r";
    Run(feed, "*.mgm", static_cast<int>(feed.size()));
    EXPECT_EQ(firstName, c.first);
    EXPECT_EQ(cursorName, c.cursor);
    ASSERT_EQ(names.count, 1);
    EXPECT_EQ(Names()[0].substr(0, 7), c.cursor) << "Enter takes the entry under the cursor";
  }
}

TEST_F(FileListTest, EndInAShortListKeepsTheFirstEntryShown) {
  MakeFiles(3);
  Run(Feed("\0O\r", 3), "*.mgm", 3);
  EXPECT_EQ(firstName, "F01.MGM");
  EXPECT_EQ(cursorName, "F03.MGM");
}

TEST_F(FileListTest, DirectoriesAreEnteredAndLeftAndTheStartComesBack) {
  MakeDir("archive");
  MakeDir("pics");
  MakeFile("b.mgm");
  MakeFile("pics/a.mgm");
  // Down to PICS, into it (".." first, then A.MGM), back up: the cursor is on PICS again;
  // down once more gives B.MGM.
  Run(Feed("\0P\r\r\0P\r", 7));
  EXPECT_EQ(Names(), std::vector<std::string>{"B.MGM       "});
  EXPECT_EQ(directory.str(), "C:\\");
  // Into PICS and Enter on its file: the result names PICS, the start is current again.
  RecordListInit(names, sizeof(PStr<12>));
  Run(Feed("\0P\r\0P\r", 6));
  EXPECT_EQ(Names(), std::vector<std::string>{"A.MGM       "});
  EXPECT_EQ(directory.str(), "C:\\PICS");
  EXPECT_EQ(GetDir(0), "C:\\");
}

TEST_F(FileListTest, LeavingADirectoryScrollsTheOneLeftIntoView) {
  for (int i = 1; i <= 12; ++i) MakeDir("d" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  // End (D12), into it, back: D12 under the cursor on the last row, D04 on the first.
  Run(Feed("\0O\r\r\x1b", 5), "*.mgm", 5);
  EXPECT_EQ(firstName, "D04");
  EXPECT_EQ(cursorName, "D12");
  EXPECT_EQ(ShotAttr(kTextColumn, kBottom - 1), 0x03);
}

TEST_F(FileListTest, SpaceOnADirectoryDoesNothingAndTheMarksDieWithTheListing) {
  MakeDir("pics");
  MakeFile("b.mgm");
  MakeFile("c.mgm");
  MakeFile("pics/a.mgm");
  // A space on PICS, a mark on C, back to B: Enter gives the marked C.
  Run(Feed(" \0P\0P \0G\0P\r", 11));
  EXPECT_EQ(Names(), std::vector<std::string>{"C.MGM       "});
  // The same with a trip into PICS and back first: the mark is gone, Enter gives B.
  RecordListInit(names, sizeof(PStr<12>));
  Run(Feed(" \0P\0P \0G\r\r\0P\r", 13));
  EXPECT_EQ(Names(), std::vector<std::string>{"B.MGM       "});
}

TEST_F(FileListTest, AFeedThatRunsOutEndsTheListAsEsc) {
  MakeFile("b.mgm");
  const TextCells before = CurrentCells();
  Run(Feed("\0P", 2));
  EXPECT_EQ(names.count, 0);
  EXPECT_EQ(directory.str(), "unchanged");
  EXPECT_EQ(CurrentCells(), before);
}

TEST_F(FileListTest, AnEmptyListingIgnoresEnter) {
  Run("\r\x1b");
  EXPECT_EQ(names.count, 0);
  EXPECT_EQ(directory.str(), "unchanged");
}

}  // namespace
