/*
 * Draws a push button and animates it sinking into its shadow and rising again. ButtonInit fixes
 * the size, ButtonDraw captures the background and paints the first picture, and ButtonPress and
 * ButtonRelease then step the face through ButtonPaint and place a key word in the BIOS keyboard
 * buffer. The pressed flag makes presses and releases alternate, and backCopy decides whether they
 * act at all. ButtonDone gives back the region and the heap copy.
 */
#include "ui/button.h"

#include "bios/bios.h"
#include "demo/pointer.h"
#include "dos/heap.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "mouse/mouse.h"
#include "regions/graph_state_stack.h"
#include "script/script.h"
#include "textkit/crt.h"

namespace {

constexpr int kGlyphHeight = 8;

// One animation step: the face moved to offset k, the strip it left in the background
// colour, a click of the given pitch.
void AnimationStep(const Button& b, int k, std::uint16_t baseHz) {
  SetColor(b.backColor);
  Line(b.x + k - 1, b.y + k - 1, b.x + b.width + k - 1, b.y + k - 1);
  Line(b.x + k - 1, b.y + k - 1, b.x + k - 1, b.y + b.height + k - 1);
  // The shadow shrinks by as much as the face moves, so the lower right corner stays put: with
  // depth 3, offset 1 leaves a shadow of 2 and offset 3 none.
  ButtonPaint(b, static_cast<std::int16_t>(b.x + k), static_cast<std::int16_t>(b.y + k),
              static_cast<std::uint8_t>(b.depth - k));
  if (b.clickSound) Sound(static_cast<std::uint16_t>(baseHz + pc().random(100)));
  // Halves are whole numbers: a pressDelay of 5 gives 2 ms of tone and 2 ms of silence.
  Delay(b.pressDelay / 2);
  NoSound();
  Delay(b.pressDelay / 2);
}

void StuffKey(std::uint16_t keyWord) {
  if (keyWord != 0) pc().bios().stuffKeyWord(keyWord);
}

}  // namespace

void ButtonInit(Button& button, std::int16_t x, std::int16_t y, std::string_view caption,
                const ColorSet& captionColors, const ColorSet& faceColors, std::uint16_t pressKey,
                std::uint16_t releaseKey, const void* bitmap, std::uint8_t depth) {
  // This overwrites backCopy without freeing it, so a button that has been drawn needs ButtonDone
  // before it is set up again.
  button = Button{};
  button.x = x;
  button.y = y;
  button.caption = caption;
  button.captionColors = captionColors;
  button.faceColors = faceColors;
  button.pressKey = pressKey;
  button.releaseKey = releaseKey;
  button.bitmap = bitmap;
  button.depth = depth;
  if (bitmap) {
    // An image block starts with width and height as 16-bit words, low byte first: bytes 0x2C 0x01
    // mean 300. Only the pointer is kept, so the block must outlive the button.
    const auto* words = static_cast<const std::uint8_t*>(bitmap);
    button.width = static_cast<std::int16_t>(words[0] | words[1] << 8);
    button.height = static_cast<std::int16_t>(words[2] | words[3] << 8);
    return;
  }
  // Captions are measured in the default font whatever the caller's text settings are.
  PushGraphState();
  SetTextStyle(DefaultFont, HorizDir, 1);
  // "  Ok  " is 6 characters of 8 pixels, which with the margins makes a face 54 wide and 14 high.
  button.width = static_cast<std::int16_t>(TextWidth(button.caption) + button.padX);
  button.height = static_cast<std::int16_t>(TextHeight(button.caption) + button.padY);
  PopGraphState();
}

void ButtonDone(Button& button) {
  RegionDiscard(button.region);
  if (button.backCopy) FreeMem(button.backCopy, button.backCopySize);
  button.backCopy = nullptr;
}

void ButtonDraw(Button& b) {
  PushGraphState();
  // The mouse sprite has to be gone before the region, the pixel and the image are read, or it
  // would be taken for background.
  const bool mouseShown = !script.scriptMode && HideMouseSprite();
  const int x2 = b.x + b.width + b.depth, y2 = b.y + b.height + b.depth;
  RegionSave(b.region, b.x, b.y, static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
  // This one pixel stands for the whole background: the animation fills the strips the face leaves
  // with its colour, which suits a plain panel.
  b.backColor = static_cast<std::uint8_t>(GetPixel(b.x, b.y + 1));
  b.backCopySize = ImageSize(b.x, b.y, x2, y2);
  b.backCopy = nullptr;
  // The copy is made only if it takes less than half of the largest free heap block. Without it
  // ButtonPress and ButtonRelease return at once, so the button neither moves nor sends its key.
  if (b.backCopySize < MaxAvail() / 2) {
    b.backCopy = GetMem(b.backCopySize);
    if (b.backCopy) GetImage(b.x, b.y, x2, y2, b.backCopy);
  }
  if (b.pressed) {
    ButtonPaint(b, static_cast<std::int16_t>(b.x + b.depth),
                static_cast<std::int16_t>(b.y + b.depth), 0);
  } else {
    ButtonPaint(b, b.x, b.y, b.depth);
  }
  if (mouseShown) ShowMouseSprite();
  PopGraphState();
}

void ButtonPaint(const Button& b, std::int16_t px, std::int16_t py, std::uint8_t d) {
  PushGraphState();
  SetColor(b.faceColors.shadow);
  // Each pass draws an L below and to the right of the face, shifted k pixels diagonally; d = 0
  // draws no shadow.
  for (int k = d; k >= 1; --k) {
    Line(px + k, py + b.height + k, px + b.width + k, py + b.height + k);
    Line(px + b.width + k, py + b.height + k, px + b.width + k, py + k);
  }
  if (b.bitmap) {
    PutImage(px, py, b.bitmap, CopyPut);
  } else {
    SetFillStyle(b.faceColors.pattern, b.faceColors.fill);
    Bar(px, py, px + b.width, py + b.height);
    SetColor(b.faceColors.ink);
    Rectangle(px + 1, py + 1, px + b.width - 1, py + b.height - 1);
    SetFillStyle(b.captionColors.pattern, b.captionColors.fill);
    const int barX = px + b.padX / 2, barY = py + b.padY / 2;
    Bar(barX, barY, barX + TextWidth(b.caption), barY + kGlyphHeight);
    SetColor(b.captionColors.ink);
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetTextJustify(CenterText, CenterText);
    OutTextXY(px + b.width / 2, py + b.height / 2 + 1, b.caption);
  }
  PopGraphState();
}

void ButtonPress(Button& b) {
  if (b.pressed || !b.backCopy) return;
  const bool mouseShown = HideMouseSprite();
  for (int k = 1; k <= b.depth; ++k) AnimationStep(b, k, 500);
  if (mouseShown) ShowMouseSprite();
  StuffKey(b.pressKey);
  b.pressed = true;
}

void ButtonRelease(Button& b) {
  if (!b.pressed || !b.backCopy) return;
  const bool mouseShown = HideMouseSprite();
  // Starts at the sunken position and runs down to offset 0, where the face is back in place with
  // its full shadow.
  for (int k = b.depth; k >= 0; --k) AnimationStep(b, k, 250);
  StuffKey(b.releaseKey);
  if (mouseShown) ShowMouseSprite();
  b.pressed = false;
}

bool ButtonHit(const Button& b, std::int16_t px, std::int16_t py) {
  // With x 10, width 54 and depth 3, px from 11 to 66 hits. The area is the same for a pressed
  // button, whose face stays within it.
  return b.x < px && px < b.x + b.width + b.depth && b.y < py && py < b.y + b.height + b.depth;
}
