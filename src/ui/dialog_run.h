#pragma once
// The dialog's input loop: focus moves through the edit lines and then the buttons, keys
// edit the focused line, and clicks press buttons, whose keys come back through the BIOS
// keyboard buffer. Input comes from the keyboard (and a mouse, were there one) or, with
// scriptMode set, from scriptText. The run ends with Enter or Esc and puts the screen back.

#include <cstdint>

#include "ui/dialog.h"

// Runs a drawn dialog; key = 13 (accepted: the edited texts become the field values) or 27.
void DialogRun(Dialog& dialog, std::uint8_t& key);
