#pragma once
// The arithmetic of the stroked-text renderer: cosine and sine of whole degrees from a
// 91-entry table, an arc sine found by bisection over that table (whole degrees), and
// the rounding of its real results to 16-bit values.

#include <cstdint>

// Builds the cosine table and hands the graphics library the renderer of its own stroked
// fonts (library_stroked_text.h). Called once at start-up.
void initFontTables();

double cosDeg(int a);
double sinDeg(int a);
// The angle whose sine is v, in whole degrees; the bisection stops one degree short of
// its ends, so arcsinDeg(0.0) is 1 and arcsinDeg(1.0) is 88.
std::int16_t arcsinDeg(double v);

// Rounded half away from zero, held within the 16-bit range (NaN gives 0).
std::int16_t roundInt16(double v);
