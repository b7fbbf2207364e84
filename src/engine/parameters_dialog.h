#pragma once
// The Parameters dialog: the editor's cursor step and the action delay, edited in a dialog
// of the widget toolkit. The pacing key poll opens it on an Enter it finds in the keyboard
// buffer, which is only ever a key a widget placed there and left unread: the keyboard hook
// takes every key the viewer types before the poll can see it.

#include <cstdint>

// Builds, runs and disposes of the dialog; key = 13 (accepted) or 27.
void RunParametersDialog(std::uint8_t& key);

// Start-up step: the pacing key poll opens this dialog.
void InstallParametersDialog();
