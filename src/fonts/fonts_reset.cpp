/*
 * Passes the layer's reset on to ResetFonts, which frees no heap blocks.
 */
#include "fonts/fonts_reset.h"

#include "fonts/font_state.h"

void ResetFontsLayer() {
  ResetFonts();
}
