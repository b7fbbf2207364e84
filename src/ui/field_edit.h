#pragma once
// Editing of one line of a dialog: the run-time record of an edit field, and what the
// editing keys and typed characters do to the focused line's working text, its cursor
// (a cell of the visible box) and its scroll (the text position in the first cell).

#include <cstdint>
#include <string>
#include <string_view>

#include "types/pstr.h"
#include "ui/char_sets.h"
#include "ui/color_sets.h"
#include "ui/key_codes.h"

#pragma pack(push, 1)
struct FieldEditState {
  PStr<255> text;        // the text being edited, without trailing blanks
  PStr<255> undoText;    // saved by Ctrl+Y
  std::int16_t lineX;    // panel x + field x + label width + 10
  std::int16_t lineY;    // panel y + field y + 11
  ColorSet colors;       // the field's value colours
  std::int16_t fieldNo;  // position of the field's block in the dialog's items
  std::uint8_t width;
  std::uint8_t maxLen;
  CharSet allowed;
  std::uint8_t textInset;
  bool readOnly;
};
#pragma pack(pop)
static_assert(sizeof(FieldEditState) == 558);

// The focused line while keys act on it.
struct LineEdit {
  std::string text;   // the working text
  int cursor = 1;     // box cell of the cursor, from 1
  int scroll = 1;     // text position shown in the first cell, from 1
  bool fresh = true;  // the next typed character replaces the whole text
  bool insertMode = true;
  bool windowOnly = false;  // the last key only moved the cursor inside the visible box
  int pos() const { return scroll + cursor - 1; }
};

// The line's text as the working text, padded with blanks to 255 characters.
void LoadWorkingText(LineEdit& edit, const FieldEditState& line);
// Text without its trailing blanks, at most 255 characters.
PStr<255> TrimmedText(std::string_view text);
// Left, Right, Home, End, Backspace, Del, Ctrl+Y and Ctrl+N; other keys are left alone.
// A read-only line ignores every key that would change its text.
void EditLineKey(LineEdit& edit, FieldEditState& line, int key);
// A typed character: ignored unless the line accepts it and is not read-only.
void TypeIntoLine(LineEdit& edit, const FieldEditState& line, std::uint8_t ch);
