#pragma once
// Plays the window script: one section per call, each window block built on page 1 and
// then driven by its commands (show, hide, the effects, pauses, moves, "break").

// Plays the next section of the file; at the end of the file it shows nothing.
void RunWindowSection();
// Executes the first command of the current window and removes it; an unknown command is
// removed without effect.
void RunWindowCommand();
