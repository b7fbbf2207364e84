/*
 * Plays the frame records that work on areas of pixels: filling and erasing quadrilaterals,
 * rotating, dragging and moving blocks, and flood filling. Each function reads its operands, maps
 * them through the current view and then draws. The operands are read even when nothing will be
 * drawn, because the file position must move past them. Block records share the one image buffer,
 * which dragging and moving fill and free within the call.
 */
#include "frame/raster_records.h"

#include <array>

#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_player.h"
#include "frame/model/image_block.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"

namespace {

struct ScreenPoint {
  std::int16_t x = 0, y = 0;
};

ScreenPoint mapped(std::int16_t x, std::int16_t y) {
  return {toScreenX(x), toScreenY(y)};
}

// The border is excluded, so x runs from 1 to 638 and y from 1 to 348. A coordinate too large to
// map becomes 1000 and fails here as well.
bool onScreen(ScreenPoint p) {
  return insideRect(0, 0, 639, 349, p.x, p.y);
}

// The four mapped points, and whether at least one of them lies on the screen.
struct Quad {
  std::array<PointType, 4> corners{};
  bool visible = false;
};

template <std::uint16_t code>
Quad readQuad() {
  std::int16_t xy[8] = {};
  readOperands<code>(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
  Quad quad;
  for (std::size_t i = 0; i < quad.corners.size(); ++i) {
    const ScreenPoint p = mapped(xy[2 * i], xy[2 * i + 1]);
    quad.corners[i] = {p.x, p.y};
    quad.visible = quad.visible || onScreen(p);
  }
  return quad;
}

void restorePatternFill(int colour) {
  SetColor(colour);
  SetFillPattern(fillPatternAt(player.fillPatternIndex), colour);
}

}  // namespace

void playFillQuad() {
  paceRecord();
  const Quad quad = readQuad<RecFillQuad>();
  if (!quad.visible) return;
  const int colour = GetColor();
  // FillPoly outlines in the current colour and fills in the fill colour, so the outline is drawn
  // in colour 0 and the inside in the saved colour.
  SetColor(0);
  SetFillPattern(fillPatternAt(player.fillPatternIndex), colour);
  FillPoly(4, quad.corners.data());
  SetColor(colour);
}

void playEraseQuad() {
  paceRecord();
  const Quad quad = readQuad<RecEraseQuad>();
  if (!quad.visible) return;
  const int colour = GetColor();
  SetColor(0);
  SetFillStyle(SolidFill, 0);
  FillPoly(4, quad.corners.data());
  // The solid fill would otherwise stay set for whatever is drawn next.
  restorePatternFill(colour);
}

void playRotateBlock() {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, cx = 0, cy = 0;
  double angle = 0;
  readOperands<RecRotateBlock>(x1, y1, x2, y2, cx, cy, angle);
  paceRecord();
  // rotateBlock expects absolute screen coordinates, so the points are mapped with the work area
  // left. It leaves the work area itself too, hence the entry at the end on every path.
  leaveWorkArea();
  const ScreenPoint p1 = mapped(x1, y1), p2 = mapped(x2, y2), centre = mapped(cx, cy);
  if (onScreen(p1) && onScreen(p2) && !statusBar.mapView) {
    rotateBlock(p1.x, p1.y, p2.x, p2.y, centre.x, centre.y, angle);
  }
  enterWorkArea();
}

void playDragBlock() {
  std::int16_t mode = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  readOperands<RecDragBlock>(mode, x1, y1, x2, y2);
  normalizeRect(x1, y1, x2, y2);
  const ScreenPoint a = mapped(x1, y1), b = mapped(x2, y2);
  if (!onScreen(a) || !onScreen(b) || !allocBlock(a.x, a.y, b.x, b.y)) {
    // The path's points follow the operands in the file and must be passed over to reach the next
    // record.
    skipPath();
    return;
  }
  grabBlock(a.x, a.y, b.x, b.y);
  std::int16_t px = x1, py = y1;
  while (!frameEof()) {
    std::int16_t x = 0, y = 0;
    if (!readPathPoint(x, y)) break;
    paceRecord();
    // With mode XORPut the first put wipes the image at its old place and the second shows it at
    // the new one. The first pass starts from the block's own corner and so clears the original;
    // the last position stays drawn.
    putBlockClipped(toScreenX(px), toScreenY(py), mode);
    putBlockClipped(toScreenX(x), toScreenY(y), mode);
    px = x;
    py = y;
  }
  freeBlock();
}

void playMoveBlock() {
  paceRecord();
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  readOperands<RecMoveBlock>(x1, y1, x2, y2, x3, y3);
  const ScreenPoint p1 = mapped(x1, y1), p2 = mapped(x2, y2), p3 = mapped(x3, y3);
  if (!(onScreen(p1) || onScreen(p2) || onScreen(p3))) return;
  if (!allocBlock(p1.x, p1.y, p2.x, p2.y)) return;
  grabBlock(p1.x, p1.y, p2.x, p2.y);
  // Erasing comes before copying, so that where the two places overlap the copy stays whole.
  putBlockClipped(p1.x, p1.y, XORPut);
  putBlockClipped(p3.x, p3.y, CopyPut);
  freeBlock();
}

void playFloodFill() {
  std::int16_t x = 0, y = 0, border = 0;
  readOperands<RecFloodFill>(x, y, border);
  paceRecord();
  // The pattern is set even in map view, where the fill itself is left out.
  SetFillPattern(fillPatternAt(player.fillPatternIndex), GetColor());
  if (!statusBar.mapView) FloodFill(toScreenX(x), toScreenY(y), border);
}
