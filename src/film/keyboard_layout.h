#pragma once
// The editor's keyboard layout chooser: a pick list of the four layouts, then a picture of
// the keyboard in which every key cap carries the character it produces in the chosen
// layout, large on the key and small under it. The screen is kept on display page 1 and
// put back at the end.

#include <cstdint>

#include "types/pstr.h"

struct KeyboardLayoutState {
  std::int16_t letterScale = 100;  // the large letters' scale is letterScale / 10
  std::int16_t notedFont = 0;      // registry index of the font current when the chooser began
  PStr<255> notedFontFile;         // and its file
};

extern KeyboardLayoutState keyboardLayout;

void ResetKeyboardLayout();

// The smallest letterScale the search goes down to: a font whose letter does not fit even
// there is drawn at that scale.
inline constexpr std::int16_t kLowestLetterScale = 1;

// Runs the pick list under the script "p3000 _\r" (its first item, after three seconds)
// and, when it ends with Enter, draws the keyboard of the chosen layout for two long
// pauses.
void chooseKeyboardLayout();
// The scale, from 100 down, at which the loaded font's letter of key 26 of layout table
// (1..4) is narrower than 39 and lower than 29 pixels.
std::int16_t findLetterScale(int table);
// One key cap of layout table (1..4), entry 1..47, with its characters.
void drawKeyCap(int table, int entry);
