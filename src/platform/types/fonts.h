#pragma once
// The PC's two CP866 bitmap fonts, generated at build time from the console fonts: the
// graphics library's built-in 8x8 font and the 8x14 text-mode font. Each row is a byte,
// most significant bit leftmost.

#include <cstdint>

extern const std::uint8_t kBitmapFont8x8[256][8];
extern const std::uint8_t kTextFont8x14[256][14];
