#pragma once
// The calls the frame model makes into modules that build on it or land after it: the
// stroked-font renderer (characters of frames, status texts), the error box of the dialog
// toolkit and the editor's menu bar. The program entry points them at those modules;
// until then stand-ins keep the frame model whole: text in the graphics library's
// built-in 8x8 font, an error box that shows nothing, no menu row.

#include <string>
#include <string_view>

struct FrameSeams {
  // --- stroked fonts ---
  // Loads a font file by name ("trip", "TRIP.CHR"; "DEFAULT.CHR" is the built-in font).
  void (*loadFont)(std::string_view name);
  // Upper-cased file name of the loaded font; empty when none is loaded.
  std::string (*loadedFontName)();
  void (*selectFont)(int index, int direction, int size);
  void (*setCharScale)(double xs, double ys);
  void (*setTextJustify)(int horiz, int vert);
  // Text with its reference point at (x, y) of the viewport, in the current colour.
  void (*outTextStroked)(int x, int y, std::string_view text);
  int (*textHeightStroked)(std::string_view text);

  // --- dialog toolkit: the box " Ошибка " with one message and Ok ---
  void (*errorBox)(std::string_view message);

  // --- menu mock-ups: the editor's menu bar in the top row ---
  void (*drawMenuBar)();
};

extern FrameSeams frameSeams;

// Puts the stand-ins back.
void ResetFrameSeams();
