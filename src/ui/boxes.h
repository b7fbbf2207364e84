#pragma once
// The one-question boxes of the graphics screen, each a dialog built, run and removed in
// one call: an error box with Ok, a message box whose lines are split at "\", an input-line
// box with one edit field, Ok and Cancel, and a yes/no box; and an input box on the text
// screen of the film composer. The screen is left as it was.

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

// The box dialog and buttons as at load time and the text-input hooks (below) unset. The
// screens they saved are forgotten, not given back: the heap reset frees the memory, and the
// program's exit procedure erased the swap files.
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

// What the film composer adds to the text-screen input box, installed at its start-up: the
// line editor the box edits with, and the wait for the user of a box without a field.
// Unset, the text stays as it is and the box does not wait.
struct TextInputHooks {
  bool (*editLine)(std::string_view prompt, std::uint8_t row, std::uint8_t column,
                   std::uint8_t width, std::uint8_t maxLength, std::uint8_t promptAttr,
                   std::uint8_t fieldAttr, PStr<255>& text) = nullptr;
  void (*waitForUser)() = nullptr;
};

extern TextInputHooks textInputHooks;

// On the 80x25 text screen, centred on rows 10..12: a frame titled title around the prompt
// and, with width > 0, the prompt with ">" and a field of width columns in which text (at
// most 80 characters) is edited; with width 0 the prompt alone until the user answers.
// A prompt too long for the screen is cut so that the box stays on it.
void TextInputBox(std::string_view title, std::string_view prompt, PStr<255>& text,
                  std::uint8_t width);
