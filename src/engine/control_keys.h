#pragma once
// The key poll that runs at every pacing wait, and the Parameters dialog it opens. The
// poll looks at the keyboard buffer once, so it sees only keys a widget placed there and
// nobody read: Enter opens the dialog, in which the editor's cursor step and the action
// delay are edited; Esc, or a dialog closed with Esc or "Cancel", ends the demonstration.

#include <cstdint>

void PollControlKeys();
// Builds, runs and disposes of the Parameters dialog; key = 13 (accepted) or 27.
void RunParametersDialog(std::uint8_t& key);
