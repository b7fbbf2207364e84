#pragma once
// The demonstration's pointer: four arrow sprites built once, one routine that draws a
// sprite over a saved background and one that puts it back, the demo pointer's position
// and the two glides that move it; and the thin layer over the mouse driver, which stays
// switched off because this program never has a mouse.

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
};

extern PointerState pointer;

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

// --- the mouse layer; every operation returns at once while mouseAvailable is false ---
extern bool mouseAvailable;
void ReadMouse(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y);
void SetMousePosition(std::int16_t x, std::int16_t y);
void ShowMouseSprite();
bool HideMouseSprite();
void AttachMouseHandler();
void DetachMouseHandler();
void FlushInput();
void SetMousePage(int page);
void MouseCursorOn();
void MouseCursorOff();
