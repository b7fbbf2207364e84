#pragma once
// The 80x25 colour text screen: character and attribute cells at B800h, the cursor and
// the blink control. Drawn with the 8x14 CP866 font.

#include <array>
#include <cstdint>

struct Frame;

struct TextScreen {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kCellHeight = 14;
  static constexpr int kBytes = 0x4000;  // 16 KiB of text memory, page 0 at offset 0

  std::array<std::uint8_t, kBytes> memory{};  // even offsets characters, odd attributes
  int cursorColumn = 0;                       // 0-based
  int cursorRow = 0;
  std::uint8_t cursorStartLine = 12;  // scan lines of the cursor block in a cell
  std::uint8_t cursorEndLine = 13;
  bool cursorHidden = false;
  bool blinkEnabled = true;  // attribute bit 7 blinks; off: bright background

  std::uint8_t& charAt(int column, int row) { return memory[(row * kColumns + column) * 2]; }
  std::uint8_t& attrAt(int column, int row) { return memory[(row * kColumns + column) * 2 + 1]; }
  void clear(std::uint8_t attribute = 0x07);
  void compose(Frame& out, bool blinkPhaseOn) const;
};
