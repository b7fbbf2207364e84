#pragma once
// The frame player: executes the open frame file from its first record to its last inside
// the work area, keeping the drawing state that state records change. The same play
// redraws a frame in the editor, shows it in a film with pacing and pauses, animates the
// transforms of wireframe objects and undoes the last drawing steps by cutting the file.

#include <array>
#include <cstdint>

#include "graph/graph.h"
#include "types/pstr.h"

struct PlayerState {
  std::uint16_t drawnCount = 0;  // drawing records executed in the current play
  std::uint16_t lastTotal = 0;   // drawnCount at the end of the previous play
  std::int16_t fillPatternIndex = 1;
  std::int16_t lineStyleIndex = 1;
  std::int16_t sectors = 30;    // for the editor's round shapes
  std::int16_t brushWidth = 1;  // for the editor's freehand tool
  std::uint16_t delayMs = 0;    // before every drawing record of a paced play
  bool pauseMode = false;       // wait for the user before every drawing record of a paced play
  double textSize = 20.0;       // character height in world units
  PStr<64> currentFontFile{};
  PStr<255> pictureName{};   // from the last RecPictureRef
  std::uint8_t lastKey = 0;  // last key read from the keyboard
};

extern PlayerState player;

void ResetPlayerState();

// Index 1..16 (entry 0 unused): eight rows each, most significant bit leftmost.
extern const std::array<FillPatternType, 17> fillPatterns;
// fillPatterns[index], with an index outside 1..16 taken as 1.
const FillPatternType& fillPatternAt(int index);
// Index 1..4 (entry 0 unused): solid, dashed, dash-dot, dotted.
extern const std::array<std::uint16_t, 5> linePatterns;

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
