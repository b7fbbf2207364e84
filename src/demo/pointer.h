#pragma once
// The demonstration's pointer: four arrow sprites built once, one routine that draws a
// sprite over a saved background and one that puts it back, the demo pointer's position
// and the two glides that move it.

#include <array>
#include <cstdint>

struct PointerState {
  std::int16_t pointerX = 150;
  std::int16_t pointerY = 150;
  std::int16_t pointerZ = 0;
  bool shapesBuilt = false;
  bool spriteShown = false;
  std::array<std::uint8_t, 200> spriteBackground{};
  std::int16_t lastSpriteX = 0;
  std::int16_t lastSpriteY = 0;
  // The display memory's generation with the sprite just drawn: the sprite is taken off
  // again only once a frame has shown it, so every position is seen once.
  std::uint64_t drawnGeneration = 0;
};

extern PointerState pointer;

// What the frame model adds to the demo pointer, installed at its start-up: the work
// area's depth projection of a screen point by a depth in pixels, and the status line
// that shows the pointer's coordinates after every glide step. Unset, depth is ignored
// and nothing is shown.
struct PointerHooks {
  void (*projectDepth)(std::int16_t& x, std::int16_t& y, std::int16_t depth) = nullptr;
  void (*showCoordinates)() = nullptr;
};

extern PointerHooks pointerHooks;

// The pointer, its sprite state, its shapes and the hooks as at load time: no shapes built,
// no hooks installed.
void ResetPointer();

enum class ArrowShape { UpLeft, DownLeft, UpRight, DownRight };

// The shape drawn for a tip at (x, y), and the top-left and size of its saved block.
struct SpritePlacement {
  ArrowShape shape;
  int left, top, width, height;
};
SpritePlacement PlaceSprite(int x, int y);

void BuildPointerShapes();
void EnsurePointerShapes();
void DrawSprite(std::int16_t x, std::int16_t y);
void EraseSprite(std::int16_t x, std::int16_t y);
void EraseLastSprite();

void ShowDemoPointer(std::int16_t x, std::int16_t y, std::int16_t z);
void HideDemoPointer(std::int16_t x, std::int16_t y, std::int16_t z);
void GlidePointer(std::int16_t targetX, std::int16_t targetY, std::int16_t steps);
void GlideDrawingLine(std::int16_t targetX, std::int16_t targetY, std::int16_t steps);
