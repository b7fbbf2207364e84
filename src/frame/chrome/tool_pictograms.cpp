/*
 * Turns a tool number into a cell position and a drawing function from a table, and runs that
 * function on the cell. The drawing functions give offsets from the cell's corner, which the
 * cell's methods add before calling the graphics library. Each drawing starts with thin solid dark
 * grey lines and a solid dark grey fill, so a function sets only what differs, and the caller's
 * settings come back afterwards.
 */
#include "frame/chrome/tool_pictograms.h"

#include <array>
#include <initializer_list>

#include "graph/graph.h"
#include "regions/graph_state_stack.h"

namespace {

// Drawing inside one cell, coordinates from the cell's top-left corner (the inside of the
// cell is 1..31 across and 1..29 down).
struct Cell {
  int x0, y0;

  void line(int x1, int y1, int x2, int y2) const { Line(x0 + x1, y0 + y1, x0 + x2, y0 + y2); }
  // Joins neighbouring points, so n points give n - 1 lines; a closed shape repeats its first
  // point, and an empty list draws nothing.
  void path(std::initializer_list<PointType> points) const {
    const PointType* p = points.begin();
    for (std::size_t i = 1; i < points.size(); ++i) line(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
  }
  void rect(int x1, int y1, int x2, int y2) const { Rectangle(x0 + x1, y0 + y1, x0 + x2, y0 + y2); }
  void bar(int x1, int y1, int x2, int y2) const { Bar(x0 + x1, y0 + y1, x0 + x2, y0 + y2); }
  void ellipse(int cx, int cy, int rx, int ry) const { Ellipse(x0 + cx, y0 + cy, 0, 360, rx, ry); }
  void fillPoly(std::initializer_list<PointType> points) const {
    // Room for 8 points, with no check; the longest list here has 4. The library closes the
    // polygon, so the first point is not repeated.
    std::array<PointType, 8> moved{};
    int n = 0;
    for (const PointType& p : points) {
      moved[n++] = {static_cast<std::int16_t>(x0 + p.x), static_cast<std::int16_t>(y0 + p.y)};
    }
    FillPoly(n, moved.data());
  }
  void thick() const { SetLineStyle(SolidLn, 0, ThickWidth); }
  // 0xCCCC repeats the bits 1100, two pixels on and two off.
  void dotted() const { SetLineStyle(UserBitLn, 0xCCCC, NormWidth); }
  void plain() const { SetLineStyle(SolidLn, 0, NormWidth); }
};

void rectangleTool(const Cell& c) {
  c.rect(6, 7, 25, 22);
}
void triangleTool(const Cell& c) {
  c.path({{5, 23}, {26, 23}, {16, 6}, {5, 23}});
}
void ellipseTool(const Cell& c) {
  c.ellipse(16, 15, 11, 8);
}
void polygonTool(const Cell& c) {
  c.path({{16, 5}, {27, 13}, {23, 25}, {9, 25}, {5, 13}, {16, 5}});
}
void polylineTool(const Cell& c) {
  c.path({{5, 23}, {11, 8}, {18, 20}, {26, 6}});
}

void brushTool(const Cell& c) {
  c.thick();
  c.path({{6, 22}, {10, 15}, {15, 17}, {20, 12}, {25, 8}});
  c.plain();
}

void textTool(const Cell& c) {
  c.path({{8, 25}, {16, 5}, {24, 25}});
  c.line(11, 18, 21, 18);
}

void moveBlockTool(const Cell& c) {
  c.dotted();
  c.rect(4, 4, 15, 13);
  // Solid lines again, or the arrow below would be dotted too.
  c.plain();
  c.bar(16, 15, 27, 25);
  c.path({{10, 14}, {10, 20}, {14, 20}});
  c.path({{12, 18}, {14, 20}, {12, 22}});
}

void dragBlockTool(const Cell& c) {
  c.rect(4, 4, 15, 13);
  c.rect(9, 9, 20, 18);
  // Drawn last so that the bar covers the lower right corner of the second rectangle.
  c.bar(15, 15, 27, 25);
}

void objectTool(const Cell& c) {
  c.path({{5, 23}, {21, 23}, {27, 17}, {11, 17}, {5, 23}});
  for (PointType corner :
       {PointType{5, 23}, PointType{21, 23}, PointType{27, 17}, PointType{11, 17}}) {
    c.line(16, 4, corner.x, corner.y);
  }
}

void cubeTool(const Cell& c) {
  // The second square is the first moved by (7, -7), and the four lines join matching corners.
  c.rect(5, 11, 19, 25);
  c.rect(12, 4, 26, 18);
  c.line(5, 11, 12, 4);
  c.line(19, 11, 26, 4);
  c.line(5, 25, 12, 18);
  c.line(19, 25, 26, 18);
}

void revolutionTool(const Cell& c) {
  c.dotted();
  c.line(16, 2, 16, 27);
  c.plain();
  c.ellipse(16, 7, 9, 3);
  c.ellipse(16, 23, 6, 2);
  // The sides mirror each other about the axis at x = 16 and meet the rims: 9 pixels out at the
  // top and 6 at the bottom, the horizontal radii of the two ellipses.
  c.path({{7, 7}, {9, 14}, {10, 23}});
  c.path({{25, 7}, {23, 14}, {22, 23}});
}

void moveObjectTool(const Cell& c) {
  c.line(16, 6, 16, 24);
  c.line(6, 15, 26, 15);
  c.fillPoly({{16, 2}, {12, 7}, {20, 7}});
  c.fillPoly({{16, 28}, {12, 23}, {20, 23}});
  c.fillPoly({{3, 15}, {8, 11}, {8, 19}});
  c.fillPoly({{29, 15}, {24, 11}, {24, 19}});
}

void lineTool(const Cell& c) {
  c.line(7, 23, 25, 7);
  c.bar(5, 21, 8, 24);
  c.bar(24, 5, 27, 8);
}

void eraseQuadTool(const Cell& c) {
  c.path({{4, 18}, {14, 8}, {27, 13}, {17, 23}, {4, 18}});
  // (9, 13) and (22, 18) are the midpoints of two sides, so the lower half is filled.
  c.fillPoly({{4, 18}, {9, 13}, {22, 18}, {17, 23}});
}

void fillQuadTool(const Cell& c) {
  SetFillStyle(HatchFill, DarkGray);
  c.fillPoly({{5, 22}, {10, 6}, {27, 9}, {23, 25}});
  SetFillStyle(SolidFill, DarkGray);
}

void rotateBlockTool(const Cell& c) {
  c.rect(9, 10, 22, 20);
  // Angles run counterclockwise from the right, so 20 to 290 leaves a gap at the lower right; the
  // arrowhead sits at the 20-degree end.
  Arc(c.x0 + 16, c.y0 + 15, 20, 290, 12);
  c.fillPoly({{25, 5}, {29, 11}, {22, 11}});
}

void floodFillTool(const Cell& c) {
  c.fillPoly({{6, 13}, {17, 6}, {24, 17}, {13, 24}});
  c.path({{9, 11}, {9, 6}, {14, 4}, {17, 6}});
  FillEllipse(c.x0 + 26, c.y0 + 23, 2, 3);
}

using Pictogram = void (*)(const Cell&);

// Index column * 10 + row; the two columns and the nine rows of the tool column.
constexpr Pictogram kPictograms[20] = {
    nullptr,      rectangleTool, triangleTool, ellipseTool,     polygonTool,
    polylineTool, brushTool,     textTool,     moveBlockTool,   dragBlockTool,
    nullptr,      objectTool,    cubeTool,     revolutionTool,  moveObjectTool,
    lineTool,     eraseQuadTool, fillQuadTool, rotateBlockTool, floodFillTool,
};

}  // namespace

ToolCell toolCellOf(std::uint8_t tool) {
  const int row = tool % 10, column = tool / 10;
  // Rows are 30 pixels apart, the first at y = 11; tool 18 is column 1, row 8, at (32, 223). The
  // number is not checked here.
  return {32 * column, 30 * row - 19 + (row > 7 ? 2 : 0)};
}

void drawToolPictogram(std::uint8_t tool) {
  // The range test comes first because it guards the table index; 0 and 10 are the null entries.
  if (tool >= 20 || kPictograms[tool] == nullptr) return;
  const ToolCell cell = toolCellOf(tool);
  PushGraphState();
  SetWriteMode(CopyPut);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(DarkGray);
  SetFillStyle(SolidFill, DarkGray);
  kPictograms[tool](Cell{cell.x0, cell.y0});
  PopGraphState();
}
