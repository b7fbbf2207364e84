#pragma once
// Saved areas of the text screen: the characters and attributes of a rectangle (1-based
// screen columns and rows), put back exactly as they were.

#include <cstdint>
#include <vector>

struct SavedScreenArea {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  std::vector<std::uint16_t> cells;  // row by row, character low, attribute high
};

// Saves the part of the rectangle that lies on the screen.
void SaveScreenArea(SavedScreenArea& area, int left, int top, int right, int bottom);
// Puts the saved cells back; an area never saved (or saved empty) changes nothing.
void RestoreScreenArea(const SavedScreenArea& area);
