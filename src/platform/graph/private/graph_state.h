#pragma once
// The graphics library's program-wide state and what every drawing unit shares: the
// clip rectangle in screen coordinates and the Canvas a drawing operation works on.

#include <algorithm>
#include <cstdint>

#include "graph/graph.h"
#include "graph/private/planar.h"

// The sixteen EGA colours the card starts with, as a palette record.
PaletteType defaultPaletteRecord();

struct GraphState {
  bool installed = false;   // InitGraph succeeded and CloseGraph has not run since
  bool graphicsOn = false;  // the screen is in the graphics mode (false after RestoreCrtMode)
  int result = grOk;
  int mode = EGAHi;
  int activePage = 0;
  ViewPortType viewPort{0, 0, 639, 349, true};
  int cpX = 0, cpY = 0;  // current position, viewport coordinates
  int color = 15;
  int bkColor = 0;
  int writeMode = CopyPut;
  LineSettingsType line{SolidLn, 0xFFFF, NormWidth};
  std::uint16_t linePattern = 0xFFFF;  // the bits lines draw: the style's or the user's
  ArcCoordsType arcCoords{};           // the last arc drawn
  FillSettingsType fill{SolidFill, 15};
  FillPatternType userFill{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  TextSettingsType text{DefaultFont, HorizDir, 1, LeftText, TopText};
  int multX = 1, divX = 1, multY = 1, divY = 1;
  PaletteType palette =
      defaultPaletteRecord();  // the palette as the library set it; entry 0 ignores SetBkColor
  StrokedTextRenderer stroked{};
};

extern GraphState graph;

// A rectangle of screen pixels, inclusive; empty when left > right or top > bottom.
struct ClipRect {
  int left, top, right, bottom;

  bool empty() const { return left > right || top > bottom; }
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  ClipRect intersect(const ClipRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
};

inline constexpr ClipRect kScreenRect{0, 0, planar::kWidth - 1, planar::kHeight - 1};

// The drawing page, the viewport origin and the clip rectangle of the moment. Every
// drawing operation opens one and returns when it is false (no graphics mode; before
// InitGraph the result becomes grNoInitGraph); closing it tells the EGA the page changed.
class Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  explicit operator bool() const { return ok_; }

  planar::Page page{};
  int originX = 0, originY = 0;  // screen position of viewport (0, 0)
  ClipRect clip{};               // the viewport with clipping on, the screen without

 private:
  bool ok_ = false;
};

// Drawing colour for a span writer op: the library's write modes map onto Copy and Xor.
inline planar::Op writeOp(int writeMode) {
  return writeMode == XORPut ? planar::Op::Xor : planar::Op::Copy;
}

// The 8x8 fill pattern in force (predefined or user).
const FillPatternType& currentFillPattern();
