#pragma once
// Reads a stroked font file through the PC's DOS files. A file that cannot be opened or
// read, or that fails the font checks of chr_format.h, gives no font; the I/O result is
// tested here, so it never ends the program.

#include <string_view>

#include "fonts/chr_format.h"

bool readFontFile(std::string_view name, ChrImage& font);
