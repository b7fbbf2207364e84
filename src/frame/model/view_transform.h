#pragma once
// World coordinates of frames and their mapping to the 640x350 screen: the current view
// (origin and scale), the oblique projection that turns depth into a screen offset, the
// 8.8 fixed-point helpers, and the work area that frames are drawn in.

#include <cstdint>

#include "types/rounding.h"

struct ViewTransform {
  std::int16_t originX = 0;
  std::int16_t originY = 0;
  double scale = 1.0;
  std::int16_t scaleFixed = 256;
};

// projCos, projSin and projDepth are 8.8 fixed-point values (x 256); the angle and the
// depth factor they were made from travel in the frame header.
struct ObliqueProjection {
  std::int16_t projCos = 222;
  std::int16_t projSin = 128;
  std::int16_t projDepth = 77;
  std::int16_t projAngle = 30;  // degrees
  double projDepthFactor = 0.3;
};

struct WorkArea {
  static constexpr int kLeft = 65;
  static constexpr int kTop = 11;
  static constexpr int kRight = 639;
  static constexpr int kBottom = 285;
  bool workAreaActive = false;
};

extern ViewTransform view;
extern ObliqueProjection projection;
extern WorkArea workArea;

void ResetViewTransform();

// Bits 8..23 of the signed product: (a * b) >> 8, arithmetic shift.
std::int16_t fixMul(std::int16_t a, std::int16_t b);
// (|a| * 256) / b with b taken unsigned, truncated, the sign of a restored. A divisor of 0
// (a scale of 0 from a damaged frame header) gives 0 instead of a division fault.
std::int16_t fixDiv(std::int16_t a, std::int16_t b);

std::int16_t toScreenX(std::int16_t x);
std::int16_t toScreenY(std::int16_t y);
std::int16_t toScreenLength(std::int16_t d);
std::int16_t toWorldX(std::int16_t sx);
std::int16_t toWorldY(std::int16_t sy);
std::int16_t toWorldLength(std::int16_t d);

// Both also remember their argument for the frame header (the angle rounded).
void setProjectionAngle(double deg);
void setProjectionDepth(double f);
// Moves a screen point by its depth sz (screen units): right and up for positive depth.
void projectPoint(std::int16_t& sx, std::int16_t& sy, std::int16_t sz);
void drawLine3D(std::int16_t x1, std::int16_t y1, std::int16_t z1, std::int16_t x2, std::int16_t y2,
                std::int16_t z2);

// Writes the frame file's header from the view and the projection, then moves to the end.
void writeHeader();
// Reads the frame file's header into the view and the projection (scaleFixed and the
// projection factors recomputed); leaves the position at 30 (at the end of a shorter file,
// the values it cuts short keeping the bytes not delivered).
void readHeader();

void enterWorkArea();
void leaveWorkArea();
void keepViewInRange(double s);
