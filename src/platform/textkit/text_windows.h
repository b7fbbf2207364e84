#pragma once
// Framed text windows: a frame of six characters drawn around a rectangle with a title in
// its top line, and windows that save the screen under themselves, frame it and make their
// inside the current window until they are closed again.

#include <cstdint>
#include <string_view>

#include "textkit/screen_areas.h"
#include "textkit/text_output.h"

struct BorderChars {
  std::uint8_t topLeft;
  std::uint8_t topRight;
  std::uint8_t bottomLeft;
  std::uint8_t bottomRight;
  std::uint8_t horizontal;
  std::uint8_t vertical;
};

// Frame lines along the rectangle's edges (screen columns and rows) in frameAttr and a
// non-empty title centred in the top line in titleAttr, cut to the line's inside. The
// inside is left as it is; the cursor stays.
void DrawTextFrame(int left, int top, int right, int bottom, const BorderChars& chars,
                   std::uint8_t frameAttr, std::string_view title, std::uint8_t titleAttr);

struct FramedWindow {
  bool open = false;
  SavedScreenArea under;
  TextKitState outer;         // window and attribute before the window was opened
  int outerCursorColumn = 1;  // screen position of the cursor before it was opened
  int outerCursorRow = 1;
};

// Saves the screen under the rectangle, draws the frame with the title (both in frameAttr),
// makes the inside the current window in bodyAttr and clears it. A rectangle without an
// inside, or one not wholly on the screen, opens nothing.
void OpenFramedWindow(FramedWindow& window, int left, int top, int right, int bottom,
                      const BorderChars& chars, std::uint8_t frameAttr, std::uint8_t bodyAttr,
                      std::string_view title);
// Puts the screen back, and the window, attribute and cursor of before; nothing when the
// window is not open.
void CloseFramedWindow(FramedWindow& window);
