#include "frame/raster_records.h"

#include <array>

#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/format/frame_records.h"
#include "frame/model/image_block.h"
#include "frame/chrome/status_bar.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"

namespace {

struct ScreenPoint {
  std::int16_t x = 0, y = 0;
};

ScreenPoint readMapped() {
  std::int16_t x = 0, y = 0;
  readInt16(x);
  readInt16(y);
  return {toScreenX(x), toScreenY(y)};
}

bool onScreen(ScreenPoint p) {
  return insideRect(0, 0, 639, 349, p.x, p.y);
}

// The four mapped points, and whether at least one of them lies on the screen.
struct Quad {
  std::array<PointType, 4> corners{};
  bool visible = false;
};

Quad readQuad() {
  Quad quad;
  for (PointType& corner : quad.corners) {
    const ScreenPoint p = readMapped();
    corner = {p.x, p.y};
    quad.visible = quad.visible || onScreen(p);
  }
  return quad;
}

void restorePatternFill(int colour) {
  SetColor(colour);
  SetFillPattern(fillPatternAt(player.fillPatternIndex), colour);
}

// Reads and drops words up to and including the end of a drag path.
void skipPath() {
  std::int16_t word = 0;
  while (!frameEof() && static_cast<std::uint16_t>(word) != PathEnd) readInt16(word);
}

}  // namespace

void playFillQuad() {
  paceRecord();
  const Quad quad = readQuad();
  if (!quad.visible) return;
  const int colour = GetColor();
  SetColor(0);
  SetFillPattern(fillPatternAt(player.fillPatternIndex), colour);
  FillPoly(4, quad.corners.data());
  SetColor(colour);
}

void playEraseQuad() {
  paceRecord();
  const Quad quad = readQuad();
  if (!quad.visible) return;
  const int colour = GetColor();
  SetColor(0);
  SetFillStyle(SolidFill, 0);
  FillPoly(4, quad.corners.data());
  restorePatternFill(colour);
}

void playRotateBlock() {
  std::int16_t w[6] = {};
  for (std::int16_t& v : w) readInt16(v);
  double angle = 0;
  readReal48(angle);
  paceRecord();
  leaveWorkArea();
  const ScreenPoint p1{toScreenX(w[0]), toScreenY(w[1])}, p2{toScreenX(w[2]), toScreenY(w[3])},
      centre{toScreenX(w[4]), toScreenY(w[5])};
  if (onScreen(p1) && onScreen(p2) && !statusBar.mapView) {
    rotateBlock(p1.x, p1.y, p2.x, p2.y, centre.x, centre.y, angle);
  }
  enterWorkArea();
}

void playDragBlock() {
  std::int16_t mode = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  readInt16(mode);
  readInt16(x1);
  readInt16(y1);
  readInt16(x2);
  readInt16(y2);
  normalizeRect(x1, y1, x2, y2);
  const ScreenPoint a{toScreenX(x1), toScreenY(y1)}, b{toScreenX(x2), toScreenY(y2)};
  if (!onScreen(a) || !onScreen(b) || !allocBlock(a.x, a.y, b.x, b.y)) {
    skipPath();
    return;
  }
  grabBlock(a.x, a.y, b.x, b.y);
  std::int16_t px = x1, py = y1;
  while (!frameEof()) {
    std::int16_t x = 0, y = 0;
    readInt16(x);
    if (static_cast<std::uint16_t>(x) == PathEnd) break;
    paceRecord();
    readInt16(y);
    putBlockClipped(toScreenX(px), toScreenY(py), mode);
    putBlockClipped(toScreenX(x), toScreenY(y), mode);
    px = x;
    py = y;
  }
  freeBlock();
}

void playMoveBlock() {
  paceRecord();
  const ScreenPoint p1 = readMapped(), p2 = readMapped(), p3 = readMapped();
  if (!(onScreen(p1) || onScreen(p2) || onScreen(p3))) return;
  if (!allocBlock(p1.x, p1.y, p2.x, p2.y)) return;
  grabBlock(p1.x, p1.y, p2.x, p2.y);
  putBlockClipped(p1.x, p1.y, XORPut);
  putBlockClipped(p3.x, p3.y, CopyPut);
  freeBlock();
}

void playFloodFill() {
  std::int16_t x = 0, y = 0, border = 0;
  readInt16(x);
  readInt16(y);
  readInt16(border);
  paceRecord();
  SetFillPattern(fillPatternAt(player.fillPatternIndex), GetColor());
  if (!statusBar.mapView) FloodFill(toScreenX(x), toScreenY(y), border);
}
