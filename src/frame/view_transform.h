#pragma once
// World coordinates of frames and their mapping to the 640x350 screen: the current view
// (origin and scale), the oblique projection that turns depth into a screen offset, the
// 8.8 fixed-point helpers, and the work area that frames are drawn in.

#include <cstdint>

struct ViewTransform {
  std::int16_t originX = 0;
  std::int16_t originY = 0;
  double scale = 1.0;
  std::int16_t scaleFixed = 256;
};

// All three fields are 8.8 fixed-point values (x 256).
struct ObliqueProjection {
  std::int16_t projCos = 222;
  std::int16_t projSin = 128;
  std::int16_t projDepth = 77;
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

std::int16_t fixMul(std::int16_t a, std::int16_t b);
std::int16_t fixDiv(std::int16_t a, std::int16_t b);

std::int16_t toScreenX(std::int16_t x);
std::int16_t toScreenY(std::int16_t y);
std::int16_t toScreenLength(std::int16_t d);
std::int16_t toWorldX(std::int16_t sx);
std::int16_t toWorldY(std::int16_t sy);
std::int16_t toWorldLength(std::int16_t d);

void setProjectionAngle(double deg);
void setProjectionDepth(double f);
// Moves a screen point by its depth sz (screen units): right and up for positive depth.
void projectPoint(std::int16_t& sx, std::int16_t& sy, std::int16_t sz);
void drawLine3D(std::int16_t x1, std::int16_t y1, std::int16_t z1, std::int16_t x2, std::int16_t y2,
                std::int16_t z2);

void enterWorkArea();
void leaveWorkArea();
void keepViewInRange(double s);

// Nearest integer, halves away from zero, as the language's Round.
std::int32_t roundHalfAway(double value);
