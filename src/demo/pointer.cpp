/*
 * Draws, moves and removes the arrow pointer. BuildPointerShapes must run before the first sprite
 * is drawn, since DrawSprite only picks one of the four prepared mask pairs. One sprite is on the
 * screen at a time: its background sits in the shared pointer state, and spriteShown makes a
 * second draw or a second erase do nothing. The glides step the pointer's position and go through
 * ShowDemoPointer and HideDemoPointer, which apply the depth projection before drawing or erasing.
 */
#include "demo/pointer.h"

#include <cmath>

#include "bios/bios.h"
#include "ega/ega.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "types/rounding.h"

PointerState pointer;
PointerHooks pointerHooks;

namespace {

constexpr int kShapeWidth = 11;
constexpr int kShapeHeight = 16;

// The base arrow, tip at the top left: B black, W white, '.' transparent.
constexpr const char* kArrowRows[kShapeHeight] = {
    "BB.........", "BWB........", "BWWB.......", "BWWWB......", "BWWWWB.....", "BWWWWWB....",
    "BWWWWWWB...", "BWWWWWWWB..", "BWWWWWWWWB.", "BWWWWWWWWWB", "BWWWWWB....", "BWW.BWWB...",
    "BW..BWWB...", ".....BWWB..", ".....BWWB..", "......BWWB.",
};

// An AND mask and an XOR image per shape, in the graphics library's image layout.
struct ShapeImages {
  std::array<std::uint8_t, 160> andMask{};
  std::array<std::uint8_t, 160> xorImage{};
};
std::array<ShapeImages, 4> shapes;

// Reads the base arrow mirrored instead of storing four pictures. For DownRight, column 10 of row
// 15 reads row 0, column 0, so the tip lands in the bottom right corner.
char ArrowPixel(ArrowShape shape, int column, int row) {
  const bool flipX = shape == ArrowShape::UpRight || shape == ArrowShape::DownRight;
  const bool flipY = shape == ArrowShape::DownLeft || shape == ArrowShape::DownRight;
  return kArrowRows[flipY ? kShapeHeight - 1 - row : row]
                   [flipX ? kShapeWidth - 1 - column : column];
}

// Draws the pixels of one orientation that pass the test in colour, on the drawing page.
template <typename Test>
void PaintArrow(ArrowShape shape, int colour, Test test) {
  for (int row = 0; row < kShapeHeight; ++row)
    for (int column = 0; column < kShapeWidth; ++column)
      if (test(ArrowPixel(shape, column, row))) PutPixel(column, row, colour);
}

// Leaves the fill style changed, which is why BuildPointerShapes saves the caller's.
void ClearConstructionArea(int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, 20, 20);
}

}  // namespace

void ResetPointer() {
  pointer = PointerState{};
  pointerHooks = PointerHooks{};
  // Cleared together with shapesBuilt, or the sprites would be drawn from blank masks.
  shapes = {};
}

// Turns the arrow near the right and bottom edges so that its block stays on the 640 by 350
// screen. A tip at (625, 340) gives DownRight with left 615 and top 325; 11 by 16 pixels then end
// exactly at the tip.
SpritePlacement PlaceSprite(int x, int y) {
  const bool right = x > 620;
  const bool bottom = y >= 330;
  SpritePlacement p{};
  p.shape = right ? (bottom ? ArrowShape::DownRight : ArrowShape::UpRight)
                  : (bottom ? ArrowShape::DownLeft : ArrowShape::UpLeft);
  p.left = right ? x - 10 : x;
  p.top = bottom ? y - 15 : y;
  p.width = right ? 11 : 12;
  p.height = bottom ? 16 : 17;
  return p;
}

void BuildPointerShapes() {
  if (pointer.shapesBuilt) return;
  FillSettingsType callerFill;
  GetFillSettings(callerFill);
  // The shapes are drawn on page 1, and page 0 is made active afterwards, whichever page was
  // active on entry.
  SetActivePage(1);
  for (int s = 0; s < 4; ++s) {
    const auto shape = static_cast<ArrowShape>(s);
    // The mask is 15 where the screen must stay and 0 under the whole arrow. The XOR image is 15
    // only for W, so B pixels end as 0 and W pixels as 15.
    ClearConstructionArea(15);
    PaintArrow(shape, 0, [](char c) { return c != '.'; });
    GetImage(0, 0, kShapeWidth - 1, kShapeHeight - 1, shapes[s].andMask.data());
    ClearConstructionArea(0);
    PaintArrow(shape, 15, [](char c) { return c == 'W'; });
    GetImage(0, 0, kShapeWidth - 1, kShapeHeight - 1, shapes[s].xorImage.data());
    ClearConstructionArea(0);
  }
  SetActivePage(0);
  SetFillStyle(callerFill.pattern, callerFill.color);
  pointer.shapesBuilt = true;
}

void EnsurePointerShapes() {
  BuildPointerShapes();
}

void DrawSprite(std::int16_t x, std::int16_t y) {
  // A second draw would save the sprite itself as background.
  if (pointer.spriteShown) return;
  Machine& m = pc();
  m.disableInterrupts();
  pointer.lastSpriteX = x;
  pointer.lastSpriteY = y;
  pointer.spriteShown = true;
  // Off the screen sideways nothing is drawn and the sprite counts as hidden, though its position
  // is still recorded.
  if (x < 0 || x > 639) {
    pointer.spriteShown = false;
  } else {
    const SpritePlacement p = PlaceSprite(x, y);
    GetImage(p.left, p.top, p.left + p.width - 1, p.top + p.height - 1,
             pointer.spriteBackground.data());
    const ShapeImages& images = shapes[static_cast<int>(p.shape)];
    // AND must come first: it clears the arrow's area, and XOR then sets the white. In the other
    // order the whole arrow would come out black.
    PutImage(p.left, p.top, images.andMask.data(), AndPut);
    PutImage(p.left, p.top, images.xorImage.data(), XORPut);
    pointer.drawnGeneration = m.ega().generation();
  }
  m.enableInterrupts();
}

// Needs the coordinates the sprite was drawn with, because the block to put back is worked out
// from them again.
void EraseSprite(std::int16_t x, std::int16_t y) {
  if (!pointer.spriteShown) return;
  Machine& m = pc();
  // A sprite no frame has shown yet stays until the next refresh shows it: a glide without
  // waits of its own lasts one refresh per step, one with its own pauses no longer.
  if (x >= 0 && x <= 639 && !m.pictureShown(pointer.drawnGeneration)) m.waitRetrace();
  m.disableInterrupts();
  pointer.spriteShown = false;
  if (x < 0 || x > 639) {
    pointer.spriteShown = true;
  } else {
    const SpritePlacement p = PlaceSprite(x, y);
    PutImage(p.left, p.top, pointer.spriteBackground.data(), CopyPut);
  }
  m.enableInterrupts();
}

void EraseLastSprite() {
  EraseSprite(pointer.lastSpriteX, pointer.lastSpriteY);
}

namespace {
void Project(std::int16_t& x, std::int16_t& y, std::int16_t z) {
  if (z != 0 && pointerHooks.projectDepth) pointerHooks.projectDepth(x, y, z);
}
}  // namespace

void ShowDemoPointer(std::int16_t x, std::int16_t y, std::int16_t z) {
  Project(x, y, z);
  DrawSprite(x, y);
}

// Takes the same x, y and z as the matching ShowDemoPointer, so that both project to the same
// block.
void HideDemoPointer(std::int16_t x, std::int16_t y, std::int16_t z) {
  Project(x, y, z);
  EraseSprite(x, y);
}

namespace {
struct Glide {
  double rx, ry, dx, dy;
};

Glide StartGlide(std::int16_t targetX, std::int16_t targetY, std::int16_t steps) {
  const auto diffX = static_cast<std::int16_t>(targetX - pointer.pointerX);
  const auto diffY = static_cast<std::int16_t>(targetY - pointer.pointerY);
  return {static_cast<double>(pointer.pointerX), static_cast<double>(pointer.pointerY),
          static_cast<double>(diffX) / steps, static_cast<double>(diffY) / steps};
}

// Keeps the low 16 bits, so 40000 becomes -25536.
std::int16_t RoundToInt16(double value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(roundHalfAway(value) & 0xFFFF));
}
}  // namespace

// The position is summed in reals, so small steps are not lost: from 150 to 160 in 30 steps, x is
// 150 after the first step and 151 after the second. With steps below 1 the pointer stays where it
// is and is only shown.
void GlidePointer(std::int16_t targetX, std::int16_t targetY, std::int16_t steps) {
  Glide g = StartGlide(targetX, targetY, steps);
  for (int i = 1; i <= steps; ++i) {
    ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
    g.rx += g.dx;
    g.ry += g.dy;
    // The old position is kept because the sprite still stands there and is erased after the new
    // one is set.
    const std::int16_t ox = pointer.pointerX, oy = pointer.pointerY;
    pointer.pointerX = RoundToInt16(g.rx);
    pointer.pointerY = RoundToInt16(g.ry);
    if (pointerHooks.showCoordinates) pointerHooks.showCoordinates();
    HideDemoPointer(ox, oy, pointer.pointerZ);
  }
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}

void GlideDrawingLine(std::int16_t targetX, std::int16_t targetY, std::int16_t steps) {
  if (steps < 1) return;
  Glide g = StartGlide(targetX, targetY, steps);
  const std::int16_t ax = pointer.pointerX, ay = pointer.pointerY;
  for (int i = 1; i <= steps; ++i) {
    g.rx += g.dx;
    g.ry += g.dy;
    const std::int16_t ox = pointer.pointerX, oy = pointer.pointerY;
    pointer.pointerX = RoundToInt16(g.rx);
    pointer.pointerY = RoundToInt16(g.ry);
    // The line is drawn with the sprite off, so the next saved background includes it. Otherwise
    // erasing the sprite would cut a piece out of the line.
    HideDemoPointer(ox, oy, pointer.pointerZ);
    Line(ax, ay, pointer.pointerX, pointer.pointerY);
    ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  }
}
