#pragma once
// The frame editor's body of revolution: a plane profile (a wireframe object) is turned
// about an axis through a range of angles, one copy of it per sector, and the copies are
// joined by edges. The range comes from the dialog " Тело вращения ", which runs under a
// script of its own; the builder works in place on a point array and on the edge bitmap.

#include <cstdint>

#include "frame/format/frame_records.h"
#include "types/pstr.h"

// What the dialog gave back: the closing key and the three texts.
struct RevolutionAnswers {
  std::uint8_t key = 27;  // 13 accepted, 27 cancelled
  PStr<255> startAngle;   // degrees
  PStr<255> endAngle;
  PStr<255> closeBody;  // yes when it starts with Y, y, Д or д
};

// Runs the dialog under the script "p1000 mb1" and builds the body from the profile
// points 1..n in points: n * sectors points result, the array must hold n * (sectors + 1).
// False only when the dialog was cancelled; the caller draws, indexes and writes the body.
bool revolveProfile(std::int16_t x1, std::int16_t y1, std::int16_t z1, std::int16_t x2,
                    std::int16_t y2, std::int16_t z2, Point3D* points, int n, int sectors);

// The building step after the dialog, the axis from a to b: the profile is erased from the
// screen, and the body is built unless an angle is not a number, the end angle is not
// greater than the start angle (the error box "Начальный угол больше конечного") or the
// body would not fit the 400-point buffers.
bool buildBodyOfRevolution(Point3D a, Point3D b, Point3D* points, int n, int sectors,
                           const RevolutionAnswers& answers);
