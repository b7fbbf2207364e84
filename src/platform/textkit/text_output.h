#pragma once
// The text-screen kit's output on the 80x25 colour text mode. A current window (1-based
// screen columns and rows) holds the cursor; text is written and cleared there in the
// current attribute (background x 16 + foreground). Fast writes put text anywhere on the
// screen in an attribute of their own and leave the cursor alone. The cursor is the video
// BIOS's cursor, so its position and shape are those the screen shows; blink control and
// the palette registers go through the video BIOS as well.

#include <cstdint>
#include <string_view>

struct TextKitState {
  int windowLeft = 1;
  int windowTop = 1;
  int windowRight = 80;
  int windowBottom = 25;
  std::uint8_t textAttr = 0x07;
};

extern TextKitState textKit;

// The whole screen as the window, light grey on black.
void ResetTextKit();

int ScreenColumns();
int ScreenRows();

// Makes the rectangle the current window and puts the cursor at its top-left corner; a
// rectangle that is empty or not wholly on the screen is ignored.
void SetTextWindow(int left, int top, int right, int bottom);

void SetTextAttr(std::uint8_t attr);
std::uint8_t CurrentTextAttr();
// Foreground 0..15, keeping the background.
void SetTextColor(std::uint8_t foreground);
// Background 0..15, keeping the foreground; 8..15 show as bright backgrounds only with the
// blink turned off.
void SetTextBackground(std::uint8_t background);

// Cursor position within the window; a place outside the window is ignored.
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();

// Blanks the window in the current attribute; the cursor goes to its top-left corner.
void ClearWindow();
// Blanks from the cursor to the window's right edge; the cursor stays.
void ClearToLineEnd();
// Writes every byte as a character at the cursor, moving it on; at the window's right edge
// the text goes on at the start of the next row, below its bottom row the window's inside
// scrolls up.
void WriteText(std::string_view text);
// Writes text from (column, row) of the screen in attr, row after row as the cells follow
// in display memory; what falls beyond the last cell is dropped. The cursor stays.
void WriteAt(std::string_view text, int row, int column, std::uint8_t attr);

// The window's rows move up (down) by lines; the rows that come free are blanked in the
// current attribute. lines at or above the window's height blank it all.
void ShiftWindowUp(int lines);
void ShiftWindowDown(int lines);

void HideTextCursor();
// The underline cursor in the two lowest scan lines of the 14-line cell.
void ShowUnderlineCursor();

// Video BIOS: attribute bit 7 blinks the character (on) or selects the eight bright
// backgrounds (off).
void SetTextBlink(bool blinkOn);
// Video BIOS: palette register index (0..15) takes an EGA colour value (0..63).
void SetPaletteRegister(int index, std::uint8_t egaColor);
