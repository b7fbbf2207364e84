#pragma once
// The font registry and the one font in memory. loadFont reads a stroked font file into
// three blocks of the program's heap (offsets, widths, strokes) or selects the graphics
// library's built-in font for "DEFAULT.CHR"; unloadFont gives the blocks back.

#include <array>
#include <string_view>

#include "types/pstr.h"

inline constexpr int kFontRegistrySize = 10;

// "Default" (the built-in font, never read from a file), then the nine stroked fonts.
extern const std::array<PStr<12>, kFontRegistrySize> fontRegistry;

// The file a font name stands for: upper-cased, with ".CHR" added when it has no extension.
PStr<255> fontFileName(std::string_view name);

// Nothing happens when the name gives the file already loaded. A file that cannot be read
// or is damaged leaves no font loaded (loadedName empty), so a later call tries it again.
void loadFont(std::string_view name);
void unloadFont();
