/*
 * Paints the film composer's text screen through the text kit, keeping no state beyond the current
 * text colours and cursor. drawComposerScreen clears everything, so the directory, the film's name
 * and the frame list are written after it, and again after each redraw.
 */
#include "film/composer_screen.h"

#include <string>

#include "dos/dos_drives.h"
#include "graph/graph.h"
#include "textkit/text_output.h"
#include "types/cp866.h"

namespace {

constexpr int kTitleRow = 2;
constexpr int kStatusRow = 24;
constexpr int kFirstFrameRow = 3;
constexpr int kDirectoryCaptionColumn = 40;
constexpr int kDirectoryColumn = 58;
constexpr int kFilmNameColumn = 2;
constexpr std::uint8_t kScreenAttr = 0x3F;
constexpr std::uint8_t kTitleAttr = 0x20;

void BlackOnGreen() {
  SetTextColor(Black);
  SetTextBackground(Green);
}

std::string WithBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

void drawComposerScreen() {
  SetTextAttr(kScreenAttr);
  ClearWindow();
  SetTextAttr(kTitleAttr);
  MoveCursor(1, kTitleRow);
  // Five letters and 75 blanks make 80 columns, so the title's background fills the row.
  WriteText(std::string("Кадры"_cp) + std::string(75, ' '));
  SetTextColor(LightGreen);
  MoveCursor(1, kStatusRow);
  ClearToLineEnd();
  MoveCursor(kDirectoryCaptionColumn, kStatusRow);
  WriteText("Текущий каталог: "_cp);
}

void showCurrentDirectory() {
  BlackOnGreen();
  MoveCursor(kDirectoryColumn, kStatusRow);
  // The last column stays free, so the cursor stays on the row and the clear with it.
  const std::size_t room = static_cast<std::size_t>(ScreenColumns() - kDirectoryColumn);
  // With 80 columns the room is 22 characters, columns 58 to 79.
  WriteText(GetDir(0).substr(0, room));
  ClearToLineEnd();
}

void showFilmName(std::string_view name) {
  BlackOnGreen();
  MoveCursor(kFilmNameColumn, kStatusRow);
  WriteText(std::string("Фильм: "_cp) + WithBackslash(GetDir(0)) + std::string(name) +
            std::string(10, ' '));
}

void setComposerColours() {
  SetTextBlink(false);
  SetPaletteRegister(1, 0x10);
  SetPaletteRegister(14, 0x37);
  // Colour 3 is the background in 3Fh, so this register recolours the body of the screen.
  SetPaletteRegister(3, 0x0E);
}

void enterComposerMode() {
  RestoreCrtMode();
  // Setting a text mode reloads the default palette, so the colours must follow it.
  setComposerColours();
  drawComposerScreen();
}

void showFilmFrame(int index, std::string_view name) {
  SetTextColor(Yellow);
  SetTextBackground(Cyan);
  MoveCursor(1, kFirstFrameRow + index);
  WriteText(name);
}
