#pragma once
// The film composer's text screen: the menu bar on row 1, the title bar "Кадры" on row 2,
// the film's frame names from row 3, and on row 24 the film's name and the current
// directory, on a screen whose palette and blink setting give the composer its colours.

#include <string_view>

// Clears the screen in 3Fh, writes row 2 in 20h and, light green on that background, clears
// row 24 and writes "Текущий каталог: " at its column 40.
void drawComposerScreen();
// The current directory at column 58 of row 24, black on green, the rest of the row
// cleared; a directory too long for the row is cut there.
void showCurrentDirectory();
// "Фильм: ", the current directory, "\" (unless the directory ends in one) and name, then
// ten blanks, black on green from column 2 of row 24.
void showFilmName(std::string_view name);
// Blink off (all 16 backgrounds) and the palette registers 1, 14 and 3 at EGA colours
// 10h, 37h and 0Eh, through the video BIOS.
void setComposerColours();
// Back to the text mode from graphics, the composer's colours, the screen drawn.
void enterComposerMode();
// A frame of the film by name on its row of the frame list (row 3 for the first), yellow
// on the screen's background.
void showFilmFrame(int index, std::string_view name);
