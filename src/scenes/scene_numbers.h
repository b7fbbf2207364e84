#pragma once
// Numbers as the scenes write them into dialog fields, boxes and samples.

#include <string>

// Fmt(v, w, d): value as a decimal number with decimals digits after the point, right-aligned
// in at least width characters (Fmt(2, 3, 2) is "2.00", Fmt(66.66, 5, 1) " 66.7").
std::string Fmt(double value, int width, int decimals);
