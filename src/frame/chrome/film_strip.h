#pragma once
// The status strip at the bottom of the screen while frames are shown as a film or a paced
// play waits for the user: the three label boxes, the frame name, the scale and the
// pointer's world coordinates, white on black in the built-in font, and the pause word.
// Drawn whether the editor is on the screen or not.

void drawFilmStrip();
// The frame file's name without directory and extension.
void filmStripName();
void filmStripCaptions();
void filmStripScale();
// The pointer's X and Y in world units; nothing in the map view.
void filmStripCoordinates();
// "Пауза" in yellow, and its place cleared.
void showPauseWord();
void clearPauseWord();
