/*
 * Expands character and attribute pairs into 8x14 blocks of palette indices; 80x25 cells fill the
 * 640x350 frame exactly.
 */
#include "ega/text_screen.h"

#include "ega/frame.h"
#include "types/fonts.h"

void TextScreen::clear(std::uint8_t attribute) {
  for (int i = 0; i < kColumns * kRows; ++i) {
    memory[i * 2] = ' ';
    memory[i * 2 + 1] = attribute;
  }
}

void TextScreen::compose(Frame& out, bool blinkPhaseOn) const {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::uint8_t ch = memory[(row * kColumns + column) * 2];
      const std::uint8_t attr = memory[(row * kColumns + column) * 2 + 1];
      std::uint8_t fg = attr & 0x0F;
      // Attribute 0x9F gives background 1 while bit 7 means blinking, and background 9 otherwise.
      std::uint8_t bg = blinkEnabled ? (attr >> 4) & 0x07 : attr >> 4;
      if (blinkEnabled && (attr & 0x80) && !blinkPhaseOn) fg = bg;
      const bool cursorHere =
          !cursorHidden && blinkPhaseOn && row == cursorRow && column == cursorColumn;
      for (int line = 0; line < kCellHeight; ++line) {
        std::uint8_t bits = kTextFont8x14[ch][line];
        // A full row of foreground makes the cursor; a start line beyond the end line shows none.
        if (cursorHere && line >= cursorStartLine && line <= cursorEndLine) bits = 0xFF;
        std::uint8_t* dst =
            out.index.data() + (row * kCellHeight + line) * Frame::kWidth + column * 8;
        for (int x = 0; x < 8; ++x) dst[x] = (bits >> (7 - x)) & 1 ? fg : bg;
      }
    }
  }
}
