#pragma once
// The title screen that opens and closes the demonstration: a framed picture with the
// package's name in large stroked letters, a logo polygon, a stack of cubes and a sample
// drawing, a short palette animation, then the next window section played over it.

#include <cstdint>

// Draws the title, animates it until titleCounter passes 20 (the counter is not reset, so
// a second showing animates once) and plays the next window section.
void ShowTitleScreen();

// One cube of the stack: the front face at (x, y) moved by the depth z along 30 degrees,
// the top and the right side drawn in oblique projection.
void DrawTitleBox(int x, int y, int z, int size, int frontColour, int topColour, int sideColour);
