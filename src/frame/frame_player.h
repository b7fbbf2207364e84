#pragma once
// The frame player: executes the open frame file from its first record to its last inside
// the work area, keeping the drawing state that state records change. The same play
// redraws a frame in the editor, shows it in a film with pacing and pauses, animates the
// transforms of wireframe objects and undoes the last drawing steps by cutting the file.

#include <cstdint>

#include "frame/model/player_state.h"

// Puts the player's state and the arguments of its play back as at program start.
void ResetPlayerState();

// Plays the open frame file; the caller opens it before and closes it after.
// - undoCount > 0 cuts the file after drawing record lastTotal - undoCount;
// - animateTransforms animates RecTransform3D on the two display pages;
// - paced waits delayMs before every drawing record and, in pause mode, for the user;
// - keepObjects keeps copies of frame objects and lets them act, and leaves the file and
//   the editor's palette alone.
// Esc read from the keyboard between records ends the play after the current record.
void playFrame(std::int16_t undoCount, bool animateTransforms, bool paced, bool keepObjects);

// The state a play starts from: colour 15, pattern and line style 1, no delay, 30 sectors,
// text size 20 in the loaded font, brush 1, palette entry 0 at EGA colour 24, solid fill
// in 15, text left/top, CopyPut.
void resetDrawingState();
// Loads currentFontFile and scales it so that a capital is textSize world units high.
void applyTextSize();
// Before every drawing record: in a paced play the delay, then in pause mode the wait for
// the user (framed by the film strip when objects are kept).
void paceRecord();
// Waits for a key (or 40 seconds of the clock) after discarding pending keys; the key goes
// to lastKey (an extended key's scan code after its 0).
void waitForUser();
