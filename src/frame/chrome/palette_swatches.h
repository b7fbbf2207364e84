#pragma once
// The frame editor's palette rows: the sixteen fill-pattern swatches with the frame of the
// current one, the sixteen colour swatches, the line-style panel with its marker, and the
// highlight of a tool cell. Every operation keeps the caller's drawing attributes and does
// nothing while the editor is not on the screen.

#include <cstdint>

// The light red frame (highlighted) or the plain surround round fill-pattern swatch index.
void markFillPattern(std::uint8_t index, bool highlighted);
// The sixteen pattern swatches in colour, then the frame round the current one.
void drawPatternSwatches(std::uint8_t colour);
void drawColourSwatches();
// The line-style panel with its four samples in thickness 1 or 3.
void drawLineStyleSwatches(std::uint8_t thickness);
// The marker at sample index 1..4; nothing for other indices.
void markLineStyle(std::uint8_t index);
// XOR highlight of tool cell column * 10 + row; a second call removes it.
void toggleToolHighlight(std::uint8_t tool);
