#include "frame/frame_seams.h"

#include <algorithm>
#include <cmath>

#include "graph/graph.h"

namespace {

// The stand-in font: every name selects the built-in font, which keeps its integer size
// (1..10) as near to the requested scale as it can.
std::string standInName;

void standInLoadFont(std::string_view name) { standInName = std::string(name); }
std::string standInLoadedName() { return standInName; }
void standInSelectFont(int index, int direction, int size) {
  if (index == 0) SetTextStyle(DefaultFont, direction, size);
}
void standInSetCharScale(double, double ys) {
  const double size = std::isfinite(ys) ? std::clamp(std::round(ys), 1.0, 10.0) : 1.0;
  SetTextStyle(DefaultFont, HorizDir, static_cast<int>(size));
}
void standInSetTextJustify(int horiz, int vert) { SetTextJustify(horiz, vert); }
void standInOutText(int x, int y, std::string_view text) { OutTextXY(x, y, text); }
int standInTextHeight(std::string_view text) { return TextHeight(text); }
void standInErrorBox(std::string_view) {}

constexpr FrameSeams kStandIns{standInLoadFont,     standInLoadedName,     standInSelectFont,
                               standInSetCharScale, standInSetTextJustify, standInOutText,
                               standInTextHeight,   standInErrorBox,       nullptr};

}  // namespace

FrameSeams frameSeams = kStandIns;

void ResetFrameSeams() {
  standInName.clear();
  frameSeams = kStandIns;
}
