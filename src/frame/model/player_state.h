#pragma once
// The frame player's program-wide state: the drawing state that a frame's state records
// set, the counts undo works with and the last key read, with the fill and line patterns
// the state records index. It lives below the player so that the editor's chrome, which
// shows the patterns, and the model's error box, whose key becomes lastKey, may use it.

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

// Index 1..16 (entry 0 unused): eight rows each, most significant bit leftmost.
extern const std::array<FillPatternType, 17> fillPatterns;
// fillPatterns[index], with an index outside 1..16 taken as 1.
const FillPatternType& fillPatternAt(int index);
// Index 1..4 (entry 0 unused): solid, dashed, dash-dot, dotted.
extern const std::array<std::uint16_t, 5> linePatterns;
