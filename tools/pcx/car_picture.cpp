/*
 * Paints the car slide back to front with plain fills and lines. drawCarPicture() sets the write
 * mode and line style once, then calls the painter's steps in an order that matters, since each
 * covers part of what lies below it. The steps use fixed picture coordinates, and the painter's
 * origin is added just before the library is called.
 */
#include "car_picture.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "graph/graph.h"

namespace {

// Several parts share a number: the shadow, outline, wheel wells and tyres are all 8. Keep new
// values within 1 to 15, as the PCX writer stores only the low four bits.
constexpr int kRoad = 7;
constexpr int kRoadLine = 15;
constexpr int kShadow = 8;
constexpr int kBody = 4;
constexpr int kBodyShine = 12;
constexpr int kOutline = 8;
constexpr int kWheelWell = 8;
constexpr int kHills = 2;
constexpr int kGlass = 11;
constexpr int kGlassShine = 15;
constexpr int kTyre = 8;
constexpr int kTread = 7;
constexpr int kRim = 7;
constexpr int kChrome = 7;
constexpr int kHeadlight = 14;
constexpr int kTailLight = 12;

// Wheel centres, shared by the arches and the wheels so that the two stay lined up.
constexpr int kRearWheelX = 56, kFrontWheelX = 194, kWheelY = 77;

// Draws in picture coordinates: the picture's origin is added to every point.
class CarPainter {
 public:
  CarPainter(int x, int y) : ox(x), oy(y) {}
  void drawRoad();
  void drawBody();
  void drawWheelWells();
  void drawWindows();
  void drawDoorAndLights();
  void drawWheel(int cx);

 private:
  void filledPolygon(std::initializer_list<PointType> points, int fill, int outline);
  void bar(int x1, int y1, int x2, int y2, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  void ellipse(int x, int y, int rx, int ry, int fill, int outline);
  int ox, oy;
};

void CarPainter::filledPolygon(std::initializer_list<PointType> points, int fill, int outline) {
  std::vector<PointType> moved;
  // The points of an initializer list are constant, so they are moved in a copy. The sums must fit
  // 16 bits.
  for (PointType p : points)
    moved.push_back({static_cast<std::int16_t>(p.x + ox), static_cast<std::int16_t>(p.y + oy)});
  SetFillStyle(SolidFill, fill);
  SetColor(outline);
  FillPoly(static_cast<int>(moved.size()), moved.data());
}

// Both corners belong to the bar: x from 116 to 119 is 4 pixels wide. The fill colour paints it,
// not the drawing colour.
void CarPainter::bar(int x1, int y1, int x2, int y2, int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

void CarPainter::line(int x1, int y1, int x2, int y2, int colour) {
  SetColor(colour);
  Line(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

void CarPainter::ellipse(int x, int y, int rx, int ry, int fill, int outline) {
  SetFillStyle(SolidFill, fill);
  SetColor(outline);
  FillEllipse(x + ox, y + oy, rx, ry);
}

void CarPainter::drawRoad() {
  filledPolygon({{0, 86}, {0, 72}, {40, 64}, {90, 70}, {150, 60}, {210, 68}, {249, 63}, {249, 86}},
                kHills, kHills);
  bar(0, 86, kCarPictureWidth - 1, kCarPictureHeight - 1, kRoad);
  // Dashes 16 pixels long with gaps of 16: they start at 4, 36 and so on up to 228, and the last
  // ends at 243, inside the width of 250.
  for (int x = 4; x < kCarPictureWidth; x += 32) bar(x, 94, x + 15, 95, kRoadLine);
  // The shadow covers rows 85 to 93, just above the dashes at 94. It comes before the car because
  // the wheels reach down to row 90 and must cover it.
  ellipse(125, 89, 112, 4, kShadow, kShadow);
}

// A long bonnet, a low cabin set back and a fastback falling to a short tail with a lip
// spoiler.
void CarPainter::drawBody() {
  filledPolygon({{12, 80},
                 {7, 72},
                 {7, 61},
                 {11, 54},
                 {44, 51},
                 {92, 37},
                 {134, 36},
                 {166, 50},
                 {222, 55},
                 {240, 60},
                 {246, 67},
                 {244, 77},
                 {234, 80},
                 {12, 80}},
                kBody, kOutline);
  filledPolygon({{9, 54}, {8, 48}, {24, 46}, {28, 52}, {9, 54}}, kBody, kOutline);
  line(11, 60, 240, 61, kBodyShine);
  line(20, 71, 238, 72, kOutline);
  bar(212, 64, 224, 66, kOutline);  // an air outlet behind the front wheel
}

// The arches over the wheels, open underneath.
void CarPainter::drawWheelWells() {
  SetFillStyle(SolidFill, kWheelWell);
  SetColor(kOutline);
  // Angles run counterclockwise from the right, so 0 to 180 is the upper half. This call goes
  // straight to the library, so the origin is added by hand.
  for (int x : {kRearWheelX, kFrontWheelX}) PieSlice(x + ox, kWheelY + 1 + oy, 0, 180, 22);
}

void CarPainter::drawWindows() {
  filledPolygon({{66, 49}, {94, 40}, {132, 39}, {156, 49}, {66, 49}}, kGlass, kOutline);
  // A strip in the body colour over the glass splits it into two windows; it ends at row 48 to
  // keep the outline on row 49.
  bar(116, 40, 119, 48, kBody);
  line(86, 47, 94, 41, kGlassShine);
  line(128, 47, 134, 41, kGlassShine);
  filledPolygon({{154, 48}, {161, 44}, {164, 50}, {154, 48}}, kBody, kOutline);  // the mirror
}

void CarPainter::drawDoorAndLights() {
  line(116, 50, 115, 79, kOutline);
  line(166, 51, 170, 71, kOutline);
  bar(122, 55, 131, 56, kChrome);
  ellipse(239, 64, 4, 3, kHeadlight, kOutline);
  bar(7, 58, 10, 65, kTailLight);
  bar(236, 74, 247, 78, kChrome);
  bar(4, 72, 12, 77, kChrome);
}

// A tyre, its rim and five spokes round the hub.
void CarPainter::drawWheel(int cx) {
  // The tyre has the same colour as the wheel well behind it, so only the lighter outline sets
  // them apart. The ellipses are wider than high because pixels at 640x350 are taller than wide.
  ellipse(cx, kWheelY, 19, 13, kTyre, kTread);
  ellipse(cx, kWheelY, 12, 8, kRim, kGlassShine);
  for (int k = 0; k < 5; ++k) {
    // The first spoke points straight up and the others follow 72 degrees apart. For the rear
    // wheel k = 0 ends at (56, 70) and k = 1, at 162 degrees, at (46, 75). The sine is subtracted
    // because y grows downwards.
    const double a = std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
    line(cx, kWheelY, cx + static_cast<int>(std::lround(11 * std::cos(a))),
         kWheelY - static_cast<int>(std::lround(7 * std::sin(a))), kOutline);
  }
  // Drawn last to cover the point where the spokes meet.
  ellipse(cx, kWheelY, 3, 2, kOutline, kOutline);
}

}  // namespace

void drawCarPicture(int x, int y) {
  // Set here because an XOR mode or a thick or dashed line left by earlier drawing would spoil the
  // picture.
  SetWriteMode(CopyPut);
  SetLineStyle(SolidLn, 0, NormWidth);
  CarPainter car(x, y);
  car.drawRoad();
  car.drawBody();
  car.drawWheelWells();
  car.drawWindows();
  car.drawDoorAndLights();
  car.drawWheel(kRearWheelX);
  car.drawWheel(kFrontWheelX);
}
