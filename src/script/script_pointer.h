#pragma once
// The scripted pointer: the demo pointer's sprite drawn at its own position, and the
// animated move a script's M, MR and GB tokens make, in up to 50 steps of 20 ms that no
// viewer key speeds up. Also the scripted pause, which is an ordinary pacing wait.

#include <cstdint>

// Draws the sprite with its tip at (x, y) and makes that the scripted pointer's place.
void ShowScriptPointer(std::int16_t x, std::int16_t y);
// Erases the sprite drawn at (x, y).
void HideScriptPointer(std::int16_t x, std::int16_t y);
// Glides the scripted pointer from one point to the other; it ends shown on the target.
void GlideScriptPointer(std::int16_t fromX, std::int16_t fromY, std::int16_t toX, std::int16_t toY);
// Waits ms through the pacing wait: scaled by waitFactor, cut short by Space.
void ScriptPause(std::int16_t ms);
