#pragma once
// The window-script object: the lecture's caption windows come from one masked item file,
// read section by section. Here the object's state, its window style and the three style
// slots, opening and closing, and the parser that reads one window block at a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/dos_file.h"
#include "lists/str_list.h"
#include "types/pstr.h"

// The settings the style keywords change, the ones a style slot holds.
struct WindowStyle {
  std::uint8_t shadowDx;  // drop-shadow offset in pixels; 0 and 0 mean no shadow
  std::uint8_t shadowDy;
  double xSize;  // character scale of the window text
  double ySize;
  std::uint8_t textShadowColor;
  std::uint8_t shadowColor;
  std::uint8_t backColor;
  std::uint8_t textColor;
  std::uint8_t frameColor;
  std::uint8_t frameStyle;  // 0 none, 1 single, 2 double, 3 triple line
  std::int16_t lineGap;     // extra pixels below every text line
  std::int16_t marginLeft;
  std::int16_t marginRight;
  std::int16_t marginTop;
  std::int16_t marginBottom;
  bool centered;
  bool textShadow;
};

inline constexpr WindowStyle kResetWindowStyle{.shadowDx = 8,
                                               .shadowDy = 5,
                                               .xSize = 1.2,
                                               .ySize = 1.2,
                                               .textShadowColor = 0,
                                               .shadowColor = 1,
                                               .backColor = 9,
                                               .textColor = 14,
                                               .frameColor = 7,
                                               .frameStyle = 1,
                                               .lineGap = 5,
                                               .marginLeft = 10,
                                               .marginRight = 10,
                                               .marginTop = 10,
                                               .marginBottom = 10,
                                               .centered = true,
                                               .textShadow = true};

struct WindowScriptState : WindowStyle {
  DosFile file;
  bool open = false;
  bool shown = false;        // the current window is on the screen
  bool sectionDone = false;  // the current section has ended
  int sectionNumber = 0;     // of the section being played, from 1, for the host's captions
  int windowNumber = 0;      // of its window with text, from 1
  std::int16_t winX = 0;     // top-left corner; used in whole bytes (winX div 8)
  std::int16_t winY = 0;
  std::int16_t winWidth = 0;  // body size, computed when the window is drawn
  std::int16_t winHeight = 0;
  std::uint16_t soundLow = 0;  // click frequency range of the effects, Hz
  std::uint16_t soundHigh = 0;
  std::int16_t textWidthMax = 0;  // the measured text block
  std::int16_t textHeightTotal = 0;

  WindowScriptState() : WindowStyle(kResetWindowStyle) {}
};

struct WindowScript : WindowScriptState {
  StrList textLines;  // the current window's lines of text
  StrList commands;   // the current window's commands, in file order
};

extern WindowScript windowScript;
// Three program-wide style slots (numbered 1 to 3), all zero when the program starts.
extern std::array<WindowStyle, 3> styleSlots;

// Everything as the program finds it at load time; the file is forgotten, and closed by the
// DOS reset.
void ResetWindowScript();

// Sets the style fields to their reset values (winX, winY and the click range stay).
void ResetWindowStyle();

// Opens the file with its extension forced to "WIN". A missing file (also a directory)
// writes "Window file not found." and ends the program with exit code 0.
void WindowScriptOpen(std::string_view name);
// Hides a window still shown, closes the file and empties both lists.
void WindowScriptClose();

// The name with its extension replaced by (or extended with) ext.
std::string ForceExtension(std::string_view name, std::string_view ext);

// Reads the next item: its length byte, then its bytes, unmasked. At the end of the file
// the text is what could be read (empty when nothing).
void ReadWindowItem(PStr<255>& text);

// Reads up to the end of the next window block: its style keywords applied, its text
// lines in textLines, its commands in commands; or sets sectionDone at the end of the
// section or of the file.
void ParseNextWindow();

// Applies one style keyword item (".name value"); unknown names and values that do not
// convert are ignored.
void ApplyStyleKeyword(std::string_view item);
