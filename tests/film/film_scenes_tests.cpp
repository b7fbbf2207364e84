// The film composer's screens through the steps of the four film scenes: the composer
// screen row by row after scene 22, a pull-down with its disabled items, the film named in
// the input box, the frame lists, the items selectable again, the film in graphics mode
// with its strip, the return to the composer and the exit item.

#include <gtest/gtest.h>

#include <string>

#include "demo/pointer.h"
#include "dos/dos_drives.h"
#include "dos/dos_io.h"
#include "film/composer_screen.h"
#include "film/film_scenes.h"
#include "film/film_show.h"
#include "film_fixture.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_records.h"
#include "graph/graph.h"
#include "types/cp866.h"

namespace {

// Returns an owned string, because a string view can't be joined to literals with +. The bytes are
// copied as they are; no character set conversion happens here.
std::string Cp(std::string_view s) {
  return std::string(s);
}
// The text must not be longer than the width: the difference is unsigned, so a negative one would
// become a huge blank count. Padded("C:\\", 23) adds 20 blanks.
std::string Padded(std::string_view s, int width) {
  return std::string(s) + std::string(width - s.size(), ' ');
}

// Adds the two frame files of the film and the checks of rows 1 and 25 that several scenes share.
class FilmScenesTest : public FilmTest {
 protected:
  // The film's two frames: kadr1 a yellow square, noname a red one.
  void WriteFilmFrames(std::int16_t delayMs = 0) {
    WriteFrame(
        [delayMs] {
          // With no delay the record is left out altogether, so the frames hold just their colour
          // and quads.
          if (delayMs) writeRecDelay(delayMs);
          writeRecColor(14);
          writeRecFillQuad({100, 100, 200, 100, 200, 150, 100, 150});
        },
        "kadr1.mgm");
    WriteFrame(
        [delayMs] {
          // One delay record serves both quads below: the pacing test counts three pauses for the
          // film, one from kadr1 and two from this frame.
          if (delayMs) writeRecDelay(delayMs);
          writeRecColor(12);
          writeRecFillQuad({300, 100, 400, 100, 400, 150, 300, 150});
          writeRecFillQuad({300, 160, 400, 160, 400, 200, 300, 200});
        },
        "noname.mgm");
  }
  // Row 1 with "Фильм" selected (and the pull-down below it, if any).
  void ExpectBar(std::uint32_t selectedHeader) {
    EXPECT_EQ(RowText(1, 5, 9), Cp("Фильм"_cp));
    EXPECT_EQ(RowText(1, 25, 42), Cp("Компоновщик фильма"_cp));
    EXPECT_EQ(RowText(1, 58, 72), Cp("Дизайнер кадров"_cp));
    // The highlight takes in one blank on each side of the header's text: "Фильм" stands in
    // columns 5 to 9, so 4 to 10 are lit. A key other than the first two is taken as the third
    // header.
    const int from = selectedHeader == kKeyFilm ? 4 : selectedHeader == kKeyComposer ? 24 : 57;
    const int to = selectedHeader == kKeyFilm ? 10 : selectedHeader == kKeyComposer ? 43 : 73;
    for (int c = 1; c <= 80; ++c) {
      // The highlight is tested before the select characters, so the first letter of the selected
      // header is expected in 5Ah like its neighbours, not in 1Fh.
      std::uint8_t want = 0x1B;
      if (c >= from && c <= to)
        want = 0x5A;
      else if (c == 5 || c == 25 || c == 58)
        want = 0x1F;  // the select characters
      EXPECT_EQ(AttrAt(c, 1), want) << "row 1, column " << c;
    }
  }
  void ExpectHelp(std::string_view help) {
    // The help starts in column 2 and the rest of the row must be blank, so an empty help text
    // stands for a wholly blank row 25.
    EXPECT_EQ(RowText(25), " " + Padded(help, 79));
    // The probe answers the first column whose attribute differs; columns count from 1, so 0 means
    // that the whole range has the attribute.
    EXPECT_EQ(FirstAttrOtherThan(0x17, 25), 0);
  }

  // Starts as something other than "Film1", so that the check after nameNewFilm shows that the
  // answer was really stored.
  PStr<255> answerText{"answer"};
};

TEST_F(FilmScenesTest, TheComposerScreenAfterSceneTwentyTwo) {
  // The fixture leaves graphics open; checking it first makes the text mode below the work of
  // openFilmComposer.
  ASSERT_EQ(machine.ega().mode(), Ega::Mode::Graphics640x350);
  openFilmComposer();
  EXPECT_EQ(machine.bios().videoMode(), 3);
  EXPECT_FALSE(machine.ega().text().blinkEnabled);
  EXPECT_EQ(machine.ega().paletteEntry(1), 0x10);
  EXPECT_EQ(machine.ega().paletteEntry(14), 0x37);
  EXPECT_EQ(machine.ega().paletteEntry(3), 0x0E);
  EXPECT_TRUE(machine.ega().text().cursorHidden);

  ExpectBar(kKeyFilm);
  EXPECT_EQ(RowText(2), Padded("Кадры"_cp, 80));
  EXPECT_EQ(FirstAttrOtherThan(0x20, 2), 0);
  for (int r = 3; r <= 23; ++r) {
    EXPECT_EQ(RowText(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(FirstAttrOtherThan(0x3F, r), 0) << "row " << r;
  }
  // No film is named yet, so the left 39 columns are blank. The label fills columns 40 to 56 and
  // the directory starts at 58: 39 + 17 + 1 + 3 + 20 makes the 80 columns.
  EXPECT_EQ(RowText(24), std::string(39, ' ') + Cp("Текущий каталог: "_cp) + " " + "C:\\" +
                             std::string(20, ' '));
  EXPECT_EQ(FirstAttrOtherThan(0x2A, 24, 1, 57), 0);
  EXPECT_EQ(FirstAttrOtherThan(0x20, 24, 58, 80), 0);
  ExpectHelp("Работа с фильмами"_cp);
}

TEST_F(FilmScenesTest, ThePullDownWithItsDisabledItems) {
  openFilmComposer();
  // Selecting an item rather than a header also opens the pull-down that holds it.
  SelectMenuKey(filmMenu, kKeyNewFilm);
  Frame picture;
  machine.composeVisible(picture);
  WriteShot(picture, "film_composer_pull_down");

  ExpectBar(kKeyFilm);
  // The box spans columns 3 to 23 and rows 2 to 11, which leaves rows 3 to 10 for the eight items.
  EXPECT_EQ(RowText(2, 3, 23), "\xD5" + std::string(19, '\xCD') + "\xB8");
  EXPECT_EQ(RowText(11, 3, 23), "\xD4" + std::string(19, '\xCD') + "\xBE");
  struct Item {
    const char* name;
    enum { Selected, Normal, Disabled } look;
  };
  const Item items[] = {
      {"Новый", Item::Selected},          {"Загрузить", Item::Normal},
      {"Сохранить", Item::Disabled},      {"Сохранить как ...", Item::Disabled},
      {"Показать фильм", Item::Disabled}, {"Переименовать", Item::Disabled},
      {"Удалить", Item::Disabled},        {"Выйти", Item::Normal},
  };
  for (int i = 0; i < 8; ++i) {
    const int row = 3 + i;
    std::string name;
    // The literals are UTF-8, with two bytes to a Cyrillic letter. After the conversion one byte
    // is one screen cell, so the name's size can serve as a column count below.
    ASSERT_TRUE(cp866::fromUtf8(items[i].name, name));
    SCOPED_TRACE(items[i].name);
    EXPECT_EQ(RowText(row, 3, 23), "\xB3 " + Padded(name, 18) + "\xB3");
    EXPECT_EQ(AttrAt(3, row), 0x17);
    EXPECT_EQ(AttrAt(23, row), 0x17);
    for (int c = 4; c <= 22; ++c) {
      const bool inName = c >= 5 && c < 5 + static_cast<int>(name.size());
      std::uint8_t want = 0x1E;
      // A selected item is lit over all 19 cells. A disabled one is dimmed just under its name and
      // shows no select character, while a normal one has its first letter in 1Ah.
      if (items[i].look == Item::Selected)
        want = 0x5A;
      else if (items[i].look == Item::Disabled && inName)
        want = 0x18;
      else if (items[i].look == Item::Normal && c == 5)
        want = 0x1A;
      EXPECT_EQ(AttrAt(c, row), want) << "column " << c;
    }
  }
  // The shadow: two columns right, one row below; the screen's blanks keep their places.
  for (int r = 3; r <= 12; ++r) {
    EXPECT_EQ(AttrAt(24, r), 0x78) << r;
    EXPECT_EQ(AttrAt(25, r), 0x78) << r;
  }
  EXPECT_EQ(FirstAttrOtherThan(0x78, 12, 5, 25), 0);
  // The box's lower row 11 and left column 3 put the shadow on row 12 from column 5 on, so column
  // 4 is the last cell before it; column 26 is the first one past its right edge.
  EXPECT_EQ(AttrAt(4, 12), 0x3F);
  EXPECT_EQ(AttrAt(26, 5), 0x3F);
  ExpectHelp("Создать новый фильм"_cp);
}

TEST_F(FilmScenesTest, SceneTwentyThreeNamesTheFilm) {
  openFilmComposer();
  // The probe must exist before the call, because nameNewFilm plays its whole feed before it
  // returns.
  ScreenWhen typing(machine, WaitingForFeedKey(4));  // "Fil" typed
  nameNewFilm(answerText);
  ASSERT_TRUE(typing.taken);
  WriteShot(typing.picture, "film_input_box");
  EXPECT_EQ(answerText.str(), "Film1");
  // The box: prompt 19 with ">", width 10: columns 26..58 on rows 10..12.
  EXPECT_EQ(typing.Char(26, 10), 201);
  EXPECT_EQ(typing.Char(58, 12), 188);
  EXPECT_EQ(typing.Text(10, 38, 46), "\xCD" + Cp(" Фильм "_cp) + "\xCD");
  EXPECT_EQ(typing.Attr(39, 10), 0x7F);
  EXPECT_EQ(typing.Text(11, 27, 45), Cp("Имя нового фильма:>"_cp));
  EXPECT_EQ(typing.Attr(27, 11), 0x70);
  EXPECT_EQ(typing.Text(11, 46, 56), "Fil        ");
  EXPECT_EQ(typing.Attr(46, 11), 0x38);
  EXPECT_EQ(typing.Attr(56, 11), 0x38);
  // The field starts at column 46, so three typed characters put the cursor at 49.
  EXPECT_EQ(typing.cursorColumn, 49);
  EXPECT_EQ(typing.cursorRow, 11);
  EXPECT_FALSE(typing.cursorHidden);
  // After it: the box gone, the film named on row 24, the selection on "Фильм".
  EXPECT_EQ(RowText(11), std::string(80, ' '));
  EXPECT_EQ(FirstAttrOtherThan(0x3F, 11), 0);
  // The row shows the name in lower case with the directory before it and .glb behind it, while
  // answerText keeps the spelling as typed.
  EXPECT_EQ(RowText(24, 1, 30), " " + Cp("Фильм: "_cp) + "C:\\film1.glb" + std::string(10, ' '));
  EXPECT_EQ(FirstAttrOtherThan(0x20, 24, 2, 30), 0);
  EXPECT_EQ(RowText(24, 40, 56), Cp("Текущий каталог: "_cp));
  EXPECT_EQ(SelectedEntryKey(filmMenu), kKeyFilm);
  EXPECT_EQ(RowText(3, 3, 23), std::string(21, ' ')) << "no pull-down open";
  EXPECT_TRUE(machine.ega().text().cursorHidden);
}

TEST_F(FilmScenesTest, SceneTwentyFourPicksTheFramesAndBringsTheItemsBack) {
  WriteFilmFrames();
  openFilmComposer();
  nameNewFilm(answerText);
  // Down is fed as two keys, a zero and its code, so the wait for key 3 begins once the cursor has
  // moved.
  ScreenWhen firstList(machine, WaitingForFeedKey(3));
  pickFilmFrames(answerText);
  ASSERT_TRUE(firstList.taken);
  EXPECT_EQ(firstList.Attr(54, 7), 0x03) << "the first list's cursor one down";
  EXPECT_EQ(firstList.Text(7, 54, 63), "NONAME.MGM");
  EXPECT_EQ(answerText.str(), "Film1") << "both lists left with Esc";
  // "Показать фильм" selected in the open pull-down, the items selectable again.
  EXPECT_EQ(SelectedEntryKey(filmMenu), kKeyShowFilm);
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 7, 4, 22), 0);
  // Rows 5 to 9 hold the five items that were disabled at the start; row 7 is left out because it
  // is the selected one.
  for (int row : {5, 6, 8, 9}) EXPECT_EQ(AttrAt(5, row), 0x1A) << row;
  // The open pull-down covers columns 3 to 23, so just the first two letters of each frame name
  // can be seen.
  EXPECT_EQ(RowText(3, 1, 2), "ka");
  EXPECT_EQ(RowText(4, 1, 2), "no");
  EXPECT_EQ(AttrAt(1, 3), 0x3E);
  ExpectHelp("Показать весь фильм"_cp);
  SelectMenuKey(filmMenu, kKeyComposer);
  EXPECT_EQ(RowText(3, 1, 5), "kadr1") << "the pull-down closed over the frame list";
  EXPECT_EQ(RowText(4, 1, 6), "noname");
  SelectMenuKey(filmMenu, kKeyInsertFrame);
  EXPECT_EQ(AttrAt(30, 3), 0x5A);
  EXPECT_EQ(AttrAt(30, 4), 0x1A) << "\"Удалить\" of the composer selectable again";
}

// The directory the second list shows: the lecture's own, at the root of the drive with
// only the film's two frames; one with a parent entry before them; one with another frame
// file before them.
struct FrameListCase {
  const char* name;
  bool inSubdirectory;
  bool earlierFile;
  int kadr1Row;  // the screen row of KADR1.MGM in the list
};

class SecondFrameList : public FilmScenesTest,
                        public ::testing::WithParamInterface<FrameListCase> {};

// The marks must fall on the film's own two frames wherever the list puts them, not on fixed rows.
TEST_P(SecondFrameList, MarksKadr1ThenNoname) {
  const FrameListCase c = GetParam();
  if (c.inSubdirectory) {
    MakeDir("demo");
    // The directory is made current before the frames are written, so that they land in it and the
    // list shows ".." above them.
    ChDir("C:\\DEMO");
  }
  WriteFilmFrames();
  // The frame needs no drawing, as just its name matters: B sorts before KADR1 and pushes both
  // frames one row down.
  if (c.earlierFile) WriteFrame([] {}, "b.mgm");
  openFilmComposer();
  ScreenWhen marked(machine, WaitingForFeedKey(9));  // the two marks made, Esc to come
  pickFilmFrames(answerText);
  ASSERT_TRUE(marked.taken);
  if (!c.inSubdirectory && !c.earlierFile) WriteShot(marked.picture, "film_frame_list");
  EXPECT_EQ(marked.Text(c.kadr1Row, 51, 63), "1  KADR1.MGM ");
  EXPECT_EQ(marked.Text(c.kadr1Row + 1, 51, 64), "2  NONAME.MGM ");
  for (int row = 6; row <= 14; ++row) {
    if (row == c.kadr1Row || row == c.kadr1Row + 1) continue;
    EXPECT_EQ(marked.Text(row, 51, 52), "  ") << "no mark on row " << row;
  }
  EXPECT_EQ(marked.Attr(54, c.kadr1Row + 1), 0x03) << "the cursor on NONAME.MGM";
}

// The list's first row is 6. With nothing before it KADR1.MGM stands there; a parent entry or an
// earlier file moves it to 7.
INSTANTIATE_TEST_SUITE_P(Directories, SecondFrameList,
                         ::testing::Values(FrameListCase{"TheLecturesRoot", false, false, 6},
                                           FrameListCase{"ASubdirectory", true, false, 7},
                                           FrameListCase{"AnEarlierFrameFile", false, true, 7}),
                         [](const ::testing::TestParamInfo<FrameListCase>& p) {
                           // GoogleTest accepts just letters, digits and underscores here, so the
                           // case names are written without blanks.
                           return p.param.name;
                         });

TEST_F(FilmScenesTest, TheFilmPlaysItsFramesWithTheStripAndComesBack) {
  WriteFilmFrames();
  openFilmComposer();
  // Set beforehand so that the check after showFilm can tell that the flag is still on.
  statusBar.editorVisible = true;
  // The pointer's arrival at (630, 340) serves as the signal that kadr1 is on the screen and
  // noname has not replaced it yet.
  ScreenWhen firstFrame(machine, [] { return pointer.pointerX == 630 && pointer.pointerY == 340; });
  showFilm();
  ASSERT_TRUE(firstFrame.taken);
  EXPECT_EQ(machine.ega().mode(), Ega::Mode::Graphics640x350);
  EXPECT_TRUE(statusBar.editorVisible);
  // Counts the pixels of one colour in a rectangle whose corners are both included.
  auto count = [](const Frame& f, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += f.index[y * Frame::kWidth + x] == colour;
    return n;
  };
  // kadr1 shown, then noname in its place, each above the film strip.
  EXPECT_GT(count(firstFrame.picture, 14, 65, 11, 639, 285), 4000);
  Frame last;
  machine.composeVisible(last);
  WriteShot(last, "film_show");
  EXPECT_EQ(count(last, 14, 65, 11, 639, 285), 0) << "the work area cleared for noname";
  // The two quads cover 101 x 51 and 101 x 41 pixels, 9292 together. The larger alone has 5151, so
  // passing 8000 takes both.
  EXPECT_GT(count(last, 12, 65, 11, 639, 285), 8000);
  // Columns 0 to 600 are 601 pixels, so the line must have no gap.
  EXPECT_EQ(count(last, 15, 0, 330, 600, 330), 601) << "the strip's separator";
  EXPECT_GT(count(last, 15, 10, 339, 60, 347), 20) << "the frame's name in the strip";
  EXPECT_EQ(count(firstFrame.picture, 15, 0, 330, 600, 330), 601);

  returnToComposer();
  EXPECT_EQ(machine.bios().videoMode(), 3);
  // Setting a video mode through the BIOS loads the default palette, so the composer's colours
  // have to be set again on the way back from graphics.
  EXPECT_EQ(machine.ega().paletteEntry(3), 0x0E);
  EXPECT_EQ(machine.ega().paletteEntry(14), 0x37);
  EXPECT_EQ(machine.ega().paletteEntry(1), 0x10);
  ExpectBar(kKeyFilm);
  EXPECT_EQ(RowText(2, 1, 5), Cp("Кадры"_cp));
  EXPECT_EQ(RowText(3, 1, 6), "kadr1 ");
  EXPECT_EQ(RowText(4, 1, 7), "noname ");
  EXPECT_EQ(FirstAttrOtherThan(0x3E, 3, 1, 5), 0);
  EXPECT_EQ(FirstAttrOtherThan(0x3E, 4, 1, 6), 0);
  // The frame's colour ends with its name: kadr1 has five letters, so column 6 is background
  // again.
  EXPECT_EQ(AttrAt(6, 3), 0x3F);
  ExpectHelp("Работа с фильмами"_cp);
  // The status row drawn anew holds the film's name and the directory again.
  EXPECT_EQ(RowText(24), " " + Padded(Cp("Фильм: "_cp) + "C:\\film1.glb", 38) +
                             Cp("Текущий каталог: "_cp) + " " + Padded("C:\\", 23));
  EXPECT_EQ(FirstAttrOtherThan(0x20, 24, 2, 30), 0);
  EXPECT_EQ(FirstAttrOtherThan(0x2A, 24, 31, 57), 0);
  EXPECT_EQ(FirstAttrOtherThan(0x20, 24, 58, 80), 0);
}

TEST_F(FilmScenesTest, TheFilmsFramesArePaced) {
  WriteFilmFrames();
  std::uint64_t start = machine.nowUs();
  showFilm();
  const std::uint64_t plain = machine.nowUs() - start;
  // Overwrites both files. The rest of the showing stays the same, so it cancels out in the
  // difference of the two times.
  WriteFilmFrames(2000);  // two seconds before each of the three drawing records
  // The first run left the pointer elsewhere; without this the second glide would have another
  // length and spoil the comparison.
  pointer.pointerX = pointer.pointerY = 150;  // the same glide as before
  start = machine.nowUs();
  showFilm();
  const std::uint64_t paced = machine.nowUs() - start;
  // Both runs' pauses count whole ticks, so they may differ by a tick or two.
  EXPECT_GE(paced - plain, 5'850'000u);
  // Three pauses of two seconds make 6,000,000 us. The 150,000 us allowed either way is a little
  // under three timer ticks of about 55 ms.
  EXPECT_LE(paced - plain, 6'150'000u);
}

TEST_F(FilmScenesTest, AFrameFileThatIsMissingShowsNothingAndEndsNothing) {
  WriteFilmFrames();
  // Removed after both were written, so kadr1 still loads and the failure comes at the second
  // frame.
  std::filesystem::remove(HostPath("noname.mgm"));
  showFilm();
  EXPECT_EQ(IOResult(), 0) << "no error left pending";
  EXPECT_EQ(machine.ega().mode(), Ega::Mode::Graphics640x350);
  Frame last;
  machine.composeVisible(last);
  int yellow = 0, red = 0;
  for (int y = 11; y <= 285; ++y)
    for (int x = 65; x <= 639; ++x) {
      yellow += last.index[y * Frame::kWidth + x] == 14;
      red += last.index[y * Frame::kWidth + x] == 12;
    }
  // Yellow must be gone too: the work area is cleared of kadr1 even though nothing can be drawn in
  // its place.
  EXPECT_EQ(yellow + red, 0);
}

TEST_F(FilmScenesTest, SceneTwentyFiveSelectsTheExitAndTheMenuIsDisposed) {
  openFilmComposer();
  leaveFilmComposer();
  EXPECT_EQ(SelectedEntryKey(filmMenu), kKeyExit);
  // The exit is the eighth item, and items start on row 3, which puts it on row 10.
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 10, 4, 22), 0);
  ExpectHelp("");
  const TextCells before = CurrentCells();
  disposeFilmMenu();
  // Disposing of the menu leaves the screen alone; the open pull-down stays visible.
  EXPECT_EQ(CurrentCells(), before);
  // A disposed menu answers key 0, which stands for no selection.
  EXPECT_EQ(SelectedEntryKey(filmMenu), 0u);
}

TEST_F(FilmScenesTest, TheFilmsNameAfterADirectoryAndALongDirectory) {
  openFilmComposer();
  MakeDir("films");
  ChDir("C:\\FILMS");
  showFilmName("film1.glb");
  EXPECT_EQ(RowText(24, 2, 38),
            Cp("Фильм: "_cp) + "C:\\FILMS\\film1.glb" + std::string(10, ' ') + "  ");
  // A directory longer than the row's end is cut, the last column cleared.
  std::string deep = "C:", host;
  // MakeDir creates one level at a time, so each parent is made before its child. The result is 2
  // + 5 x 9 = 47 characters, well past the 22 that fit from column 58 to 79.
  for (int i = 0; i < 5; ++i) {
    host += (host.empty() ? "" : "/") + std::string("dirname") + std::to_string(i);
    MakeDir(host);
    deep += "\\DIRNAME" + std::to_string(i);
  }
  ChDir(deep);
  // Kept for comparison, because text written past column 80 of row 24 would run on into this row.
  const std::string helpLine = RowText(25);
  showCurrentDirectory();
  EXPECT_EQ(RowText(24, 58, 80), deep.substr(0, 22) + " ");
  EXPECT_EQ(RowText(25), helpLine) << "nothing wrapped onto the help line";
}

}  // namespace
