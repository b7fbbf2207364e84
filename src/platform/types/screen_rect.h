#pragma once
// A rectangle of screen pixels given by two corners, both included: (x1, y1) the top left
// and (x2, y2) the bottom right, as the graphics library's Bar and Rectangle take them.

struct ScreenRect {
  int x1, y1, x2, y2;
};
