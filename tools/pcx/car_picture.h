#pragma once
// The slide of the lecture, "250gto.pcx": a red sports car seen from the side on a road,
// drawn with the graphics library. Colour 0 is left for the sky, so that the car stands
// on the screen's background; every other part uses the fixed colours 1 to 15.

inline constexpr int kCarPictureWidth = 250;
inline constexpr int kCarPictureHeight = 100;

// Draws the picture with its top-left corner at (x, y) of the active page; the drawing
// attributes are left as the drawing set them.
void drawCarPicture(int x, int y);
