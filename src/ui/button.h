#pragma once
// The toolkit's push button: a captioned (or bitmap) face with a drop shadow that sinks
// into its shadow when pressed, clicking on the speaker, and hands its result to its
// widget as a key word placed in the BIOS keyboard buffer.

#include <cstdint>
#include <string_view>

#include "regions/save_under.h"
#include "types/pstr.h"
#include "ui/color_sets.h"

inline constexpr std::uint16_t kEnterKeyWord = 0x1C0D;
inline constexpr std::uint16_t kEscKeyWord = 0x011B;

struct Button {
  std::int16_t width = 0;  // face size
  std::int16_t height = 0;
  std::int16_t x = 0;  // face top-left; relative to the panel until the dialog is drawn
  std::int16_t y = 0;
  std::uint16_t pressKey = 0;    // key word put into the keyboard buffer going down; 0 = none
  std::uint16_t releaseKey = 0;  // key word put into the buffer coming up; 0 = none
  std::uint8_t depth = 0;        // shadow depth and press travel in pixels
  std::uint8_t backColor = 0;    // colour under the face's left edge before the first drawing
  bool pressed = false;
  const void* bitmap = nullptr;  // image block drawn instead of the captioned face
  bool clickSound = true;
  std::uint16_t pressDelay = 1;  // ms; each animation step waits half of it twice
  PStr<255> caption;
  ColorSet captionColors{};
  ColorSet faceColors{};
  void* backCopy = nullptr;  // the screen under the button, when the heap allowed it
  std::uint16_t backCopySize = 0;
  SaveUnderRegion region;
  std::uint8_t padX = 6;  // caption margins
  std::uint8_t padY = 6;
};

void ButtonInit(Button& button, std::int16_t x, std::int16_t y, std::string_view caption,
                const ColorSet& captionColors, const ColorSet& faceColors, std::uint16_t pressKey,
                std::uint16_t releaseKey, const void* bitmap, std::uint8_t depth);
void ButtonDone(Button& button);
// The first drawing at (x, y): saves the screen under the button and its shadow.
void ButtonDraw(Button& button);
// Paints the face at (px, py) with a shadow d pixels deep.
void ButtonPaint(const Button& button, std::int16_t px, std::int16_t py, std::uint8_t d);
// The press and release animations; each places its key, if any, in the keyboard buffer.
// A button without a background copy does not move.
void ButtonPress(Button& button);
void ButtonRelease(Button& button);
// True when (px, py) lies strictly inside the face and its shadow.
bool ButtonHit(const Button& button, std::int16_t px, std::int16_t py);
