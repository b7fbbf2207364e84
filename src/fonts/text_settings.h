#pragma once
// The settings of the stroked-text renderer: the font chosen from the registry, real
// horizontal and vertical scales, justification (kept here and passed on to the graphics
// library) and the text angle, and the record the program reads them back as.

#include <cstdint>

// Forgets the loaded font's name; angle 0, justification left/top, both scales 1.0.
void resetText();

// Loads registry entry index (nothing for index > 9); the built-in font also takes the
// direction and size. Both scales become size / 4; direction 1 sets the angle to 90.
void selectFont(int index, int direction, int size);

// Sets both scales and re-applies the justification.
void setCharScale(double xs, double ys);
// setCharScale(multX / divX, multY / divY); a ratio with a zero divisor keeps its scale.
void setCharRatio(int multX, int divX, int multY, int divY);
// Keeps h and v when they are 0..2 (others leave the stored value), then passes the
// stored pair to the graphics library.
void setTextJustify(int h, int v);
void setTextAngle(int deg);

struct TextSettingsRecord {
  std::int16_t font;  // registry index, 0 built in, 10 when the loaded name matches none
  std::int16_t horizJustify;
  std::int16_t vertJustify;
  std::int16_t direction;  // 1 when the angle is 90
  std::int16_t charSize;   // round(xScale)
  std::int16_t angle;
  std::int16_t xSize;  // round(xScale)
  std::int16_t ySize;  // round(yScale)
};

TextSettingsRecord getTextSettings();
