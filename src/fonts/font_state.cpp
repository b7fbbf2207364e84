/*
 * Holds the font state shared by the renderers; ResetFonts also zeroes the cosine table, so
 * initFontTables must run again before angles are used.
 */
#include "fonts/font_state.h"

#include <string_view>

FontState fonts;

void ResetFonts() {
  fonts = FontState{};
}

bool fileFontLoaded() {
  const std::string_view name = fonts.loadedFont.loadedName;
  return !name.empty() && name != "DEFAULT.CHR";
}
