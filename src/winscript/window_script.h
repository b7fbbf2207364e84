#pragma once
// The window-script object: the lecture's caption windows come from one masked item file,
// read section by section. Here the object's state, opening and closing.

#include <cstdint>
#include <string_view>

#include "dos/dos_file.h"

struct WindowScript {
  DosFile file;
  bool open = false;
  bool shown = false;
  bool sectionDone = false;
  std::uint8_t shadowDx = 8;
  std::uint8_t shadowDy = 5;
  std::int16_t winX = 0;
  std::int16_t winY = 0;
  std::int16_t winWidth = 0;
  std::int16_t winHeight = 0;
  double xSize = 1.2;
  double ySize = 1.2;
  std::uint8_t textShadowColor = 0;
  std::uint8_t shadowColor = 1;
  std::uint8_t backColor = 9;
  std::uint8_t textColor = 14;
  std::uint8_t frameColor = 7;
  std::uint8_t frameStyle = 1;
  std::int16_t lineGap = 5;
  std::int16_t marginLeft = 10;
  std::int16_t marginRight = 10;
  std::int16_t marginTop = 10;
  std::int16_t marginBottom = 10;
  std::uint16_t soundLow = 0;
  std::uint16_t soundHigh = 0;
  bool centered = true;
  bool textShadow = true;
};

extern WindowScript windowScript;

void ResetWindowScriptModule();

// Sets the style fields to their reset values (winX, winY and the click range stay).
void ResetWindowStyle();

// Opens the file with its extension forced to "WIN". A missing file (also a directory)
// writes "Window file not found." and ends the program with exit code 0.
void WindowScriptOpen(std::string_view name);
void WindowScriptClose();

// The name with its extension replaced by (or extended with) ext.
std::string ForceExtension(std::string_view name, std::string_view ext);
