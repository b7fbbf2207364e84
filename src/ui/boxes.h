#pragma once
// The one-question boxes of the graphics screen, each a dialog built, run and removed in
// one call: an error box with Ok, a message box whose lines are split at "\", an input-line
// box with one edit field, Ok and Cancel, and a yes/no box. The screen is left as it was.

#include <cstdint>
#include <string_view>

#include "types/pstr.h"
#include "ui/button.h"
#include "ui/dialog.h"

struct BoxState {
  Dialog boxDialog;  // shared by the boxes and the program's other dialogs, one open at a time
  Button boxButton1;
  Button boxButton2;
  std::uint8_t boxKey = 0;  // the key that closed the last input-line or yes/no box
};

extern BoxState boxes;

void ResetBoxes();

// " Ошибка " with the message (up to 80 characters) and Ok; returns the key that closed it
// (13 or 27), which the frame model keeps as the player's lastKey.
std::uint8_t ErrorBox(std::string_view message);
// A box of its own with one line per "\"-separated part of text and the button "  Да  ".
void MessageBox(std::string_view title, std::string_view text);
// The prompt and an edit field width characters wide holding text (at most 80 characters),
// with Ok and Cancel. text becomes the edited text after Enter and empty after Esc.
void InputLineBox(std::string_view title, std::string_view prompt, PStr<255>& text,
                  std::uint8_t width);
// The prompt with "  Да  " and " Нет "; true when the box was closed with Enter.
bool YesNoBox(std::string_view title, std::string_view prompt);
