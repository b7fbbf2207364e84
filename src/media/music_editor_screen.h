#pragma once
// The music editor's screen, a fixed drawing the demo pointer glides over: three numbered
// pitch columns of twelve buttons, the column of note lengths, the key legend, the music
// file's name at the top and the play string being built at the bottom.

#include <array>
#include <string>
#include <string_view>

#include "types/cp866.h"

// Pitch button k (1..12) is labelled pitchNames[k - 1]; "p", the pause, is not shown.
inline constexpr std::array<std::string_view, 13> pitchNames = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "p"};
inline constexpr std::array<std::string_view, 6> lengthNames = {"1", "2",  "4",
                                                                "8", "16", "пауза"_cp};

// The name a music file is shown by: the current directory, "\" and name ("C:\chish.ms"
// at the root of C:, with one backslash).
std::string musicFilePath(std::string_view name);

// Clears the viewport and draws the whole screen in the current drawing attributes; the
// drawing colour is left at 15.
void drawMusicEditorScreen();
// The music file's name in light cyan on the cleared bar at the top.
void showMusicFileName(std::string_view path);
// The play string in white on the cleared line at the bottom.
void showPlayString(std::string_view playString);

// The editor's own screen put on page 1, then solid lines, the default font justified
// left and top, copy mode, and the music editor's screen drawn.
void openMusicEditorScreen();
// The screen cleared and the editor's screen copied back from page 1.
void closeMusicEditorScreen();
