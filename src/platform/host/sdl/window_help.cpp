/*
 * Builds the help as a fixed list of lines, aligned by spaces, with the pictures folder put into
 * one of them.
 */
#include "host/sdl/window_help.h"

std::vector<std::string> WindowHelp(const std::string& picturesFolder) {
  // Only exactly "." is put into words; any other folder, an empty one too, is added as given and
  // not wrapped here, so a long path makes a long line.
  const std::string folder = picturesFolder == "." ? "the working directory" : picturesFolder;
  return {
      "The window's keys (the lecture never sees them)",
      "  PgDn            the next scene",
      "  PgUp            the start of this scene, or of the one",
      "                  before within its first 2 seconds",
      "  Home            the lecture from its start",
      "  P, Pause        pause and go on",
      "  M               the sound of this computer off and on",
      "  F11, Alt+Enter  full screen",
      "  F12, PrtSc      save the picture as PNG in",
      "                  " + folder,
      "  F1, ?           this help; F1 no longer reaches the lecture",
      "",
      "The lecture's own keys",
      "  Esc             end the lecture",
      "  + and -         faster and slower",
      "  Space           cut the current pause short",
      "  S               its sound effects off and on",
      "",
      "Any key closes this help.",
  };
}
