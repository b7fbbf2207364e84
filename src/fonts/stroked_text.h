#pragma once
// The stroked-text renderer: the loaded font's characters drawn from their strokes with
// the graphics library's MoveTo and LineTo (current colour, line style and write mode),
// scaled by real factors, justified and rotated by whole degrees. With the built-in font
// the library's own text output and measures are used.

#include <cstdint>
#include <string_view>

// A point of font offsets turned by the text angle, through the cosine table.
std::int16_t rotateX(int x, int y);
std::int16_t rotateY(int x, int y);

// Draws text with its reference point at (x, y) in viewport coordinates; nothing without a
// font. Characters outside the font are skipped and take no room.
void outTextStroked(int x, int y, std::string_view text);
// 0 when no font is loaded.
std::int16_t textHeightStroked(std::string_view text);
std::int16_t textWidthStroked(std::string_view text);
