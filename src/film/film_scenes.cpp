#include "film/film_scenes.h"

#include <initializer_list>
#include <string_view>

#include "demo/pacing.h"
#include "demo/pointer.h"
#include "film/composer_screen.h"
#include "film/file_list.h"
#include "film/film_menu.h"
#include "film/key_feed.h"
#include "graph/graph.h"
#include "lists/record_list.h"
#include "textkit/text_output.h"
#include "types/cp866.h"
#include "ui/boxes.h"

namespace {

constexpr std::string_view kFilmFile = "film1.glb";

constexpr std::uint32_t kNoSuchItem = 18;
// Keys the menu has no items for; making them unselectable does nothing.
constexpr std::uint32_t kNoItem8 = 8;
constexpr std::uint32_t kNoItem21 = 21;

// The items that need a saved film or frames in it.
constexpr std::initializer_list<std::uint32_t> kFilmItems = {
    kKeySaveFilm,   kNoItem8,        kKeyShowFilm,    kKeyRenameFilm,
    kKeyDeleteFilm, kKeyInsertFrame, kKeyRemoveFrame, kKeySaveFilmAs};

using namespace std::string_view_literals;

constexpr std::string_view kDownThenEsc = "\0P\x1b"sv;
// The film's two frames are the last two files of the list, KADR1.MGM and NONAME.MGM: End,
// Up and Space mark the first, End and Space the second, whether or not a parent entry
// ".." stands before them (a list at the root of the drive has none).
constexpr std::string_view kMarkTwoThenEsc = "\0O\0H \0O \x1b"sv;

constexpr std::uint8_t kListColumn = 50;
constexpr std::uint8_t kListTop = 5;
constexpr std::uint8_t kListBottom = 15;
constexpr std::uint8_t kListAttr = 0x1B;

void PauseAndSelect(std::uint32_t key) {
  WaitAction();
  SelectMenuKey(filmMenu, key);
}

void RunFrameList(std::string_view feed, PStr<255>& answerText, RecordList& names) {
  startKeyFeed(feed);
  runFileList(kListColumn, kListTop, kListBottom, kListAttr, kListAttr, "files", "*.mgm",
              answerText, names);
}

void ShowTheFilmsFrames() {
  showFilmFrame(0, "kadr1");
  showFilmFrame(1, "noname");
}

}  // namespace

void openFilmComposer() {
  enterComposerMode();
  buildFilmMenu();
  for (std::uint32_t key : kFilmItems) MakeEntryUnselectable(filmMenu, key);
  MakeEntryUnselectable(filmMenu, kNoItem21);
  HideTextCursor();
  ShowMenu(filmMenu);
  showCurrentDirectory();
}

void nameNewFilm(PStr<255>& answerText) {
  PauseAndSelect(kKeyNewFilm);
  PauseAndSelect(kKeyFilm);
  WaitShort();
  answerText = "";
  startKeyFeed("Film1\r");
  TextInputBox(" Фильм "_cp, "Имя нового фильма:"_cp, answerText, 10);
  // The name typed is not used: the film is named after the lecture's own file.
  showFilmName(kFilmFile);
}

void pickFilmFrames(PStr<255>& answerText) {
  for (std::uint32_t key : std::initializer_list<std::uint32_t>{kKeyComposer, kKeyFrameDesigner,
                                                                kNoSuchItem, kKeyDeleteFrame})
    PauseAndSelect(key);
  RecordList names;
  RecordListInit(names, sizeof(PStr<12>));
  RunFrameList(kDownThenEsc, answerText, names);
  PauseAndSelect(kKeyComposer);
  PauseAndSelect(kKeyInsertFrame);
  RunFrameList(kMarkTwoThenEsc, answerText, names);
  ShowTheFilmsFrames();
  for (std::uint32_t key : kFilmItems) MakeEntrySelectable(filmMenu, key);
  MakeEntryUnselectable(filmMenu, kNoItem21);
  PauseAndSelect(kKeyFilm);
  PauseAndSelect(kKeyShowFilm);
}

void returnToComposer() {
  // The pointer comes off the film's screen while it is still there: what the sprite covers
  // belongs to that screen and would otherwise be put back over the editor's screen later.
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  RestoreCrtMode();
  setComposerColours();
  drawComposerScreen();
  ShowMenu(filmMenu);
  ShowTheFilmsFrames();
  // Drawing the screen cleared the status row; its directory and the film's name come back.
  showCurrentDirectory();
  showFilmName(kFilmFile);
}

void leaveFilmComposer() {
  PauseAndSelect(kKeyComposer);
  PauseAndSelect(kKeyFilm);
  PauseAndSelect(kKeyExit);
  WaitAction();
  WaitAction();
}
