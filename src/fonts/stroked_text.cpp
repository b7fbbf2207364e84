#include "fonts/stroked_text.h"

#include <cmath>

#include "fonts/chr_format.h"
#include "fonts/font_math.h"
#include "fonts/font_state.h"
#include "graph/graph.h"

namespace {

bool BuiltInFont() {
  return fonts.loadedFont.loadedName.view() == "DEFAULT.CHR";
}

// The index of ch in the loaded font, or -1 when the font has no entry for it.
int IndexOf(std::uint8_t ch) {
  const LoadedFont& f = fonts.loadedFont;
  const int i = ch - f.firstChar;
  return i >= 0 && i < f.charCount ? i : -1;
}

int WidthOf(std::uint8_t ch) {
  const int i = IndexOf(ch);
  return i < 0 ? 0 : fonts.loadedFont.widths[i];
}

int WidthSum(std::string_view text) {
  int sum = 0;
  for (char c : text) sum += WidthOf(static_cast<std::uint8_t>(c));
  return sum;
}

// Draws one character with its baseline origin at (cx, cy). The loader has checked that
// every character's strokes end inside the stroke block.
void DrawChar(std::uint8_t ch, int cx, int cy) {
  const int i = IndexOf(ch);
  if (i < 0) return;
  const LoadedFont& f = fonts.loadedFont;
  const TextSettings& t = fonts.textSettings;
  for (std::uint32_t at = f.offsets[i]; at + 1 < f.strokesSize; at += 2) {
    const Stroke s = decodeStroke(f.strokes[at], f.strokes[at + 1]);
    if (s.op == StrokeOp::End) return;
    int dx = s.dx, dy = s.dy;
    if (t.xScale != 1.0) dx = roundInt16(dx * t.xScale);
    if (t.yScale != 1.0) dy = roundInt16(dy * t.yScale);
    if (t.angle != 0) {
      const int rx = rotateX(dx, dy);
      dy = rotateY(dx, dy);
      dx = rx;
    }
    if (s.op == StrokeOp::Move) MoveTo(cx + dx, cy - dy);
    if (s.op == StrokeOp::Draw) LineTo(cx + dx, cy - dy);
  }
}

// The angle of (x, y) in whole degrees, and its length, for the rotation helpers.
bool Polar(int x, int y, double& r, int& theta) {
  const std::int32_t squares = static_cast<std::int32_t>(x) * x + static_cast<std::int32_t>(y) * y;
  r = std::sqrt(static_cast<double>(squares));
  if (r == 0) return false;
  theta = arcsinDeg(y / r);
  if (x < 0) theta = -theta - 180;
  return true;
}

}  // namespace

std::int16_t rotateX(int x, int y) {
  double r = 0;
  int theta = 0;
  if (!Polar(x, y, r, theta)) return static_cast<std::int16_t>(x);
  return roundInt16(r * cosDeg(theta + fonts.textSettings.angle));
}

std::int16_t rotateY(int x, int y) {
  double r = 0;
  int theta = 0;
  if (!Polar(x, y, r, theta)) return static_cast<std::int16_t>(y);
  return roundInt16(r * sinDeg(theta + fonts.textSettings.angle));
}

void outTextStroked(int x, int y, std::string_view text) {
  if (BuiltInFont()) {
    OutTextXY(x, y, text);
    return;
  }
  if (!fileFontLoaded()) return;
  const LoadedFont& f = fonts.loadedFont;
  const TextSettings& t = fonts.textSettings;
  const int w = roundInt16(WidthSum(text) * t.xScale);
  if (t.horizJustify == 1) x -= roundInt16(w * cosDeg(t.angle)) / 2;
  if (t.horizJustify == 2) x -= roundInt16(w * cosDeg(t.angle));
  const int f0 = t.vertJustify == 0   ? f.descender
                 : t.vertJustify == 1 ? (f.capTop + f.descender) / 2
                                      : f.capTop;
  const int baseline = roundInt16(f0 * t.yScale);
  for (char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    DrawChar(ch, x, y + baseline);
    // The advance follows the text angle. It lies on the x axis, so it is turned by the
    // angle alone: through rotateX and rotateY it would pick up the arc sine's one degree
    // and climb off its line by a pixel every few characters.
    const int a = roundInt16(WidthOf(ch) * t.xScale);
    x += roundInt16(a * cosDeg(t.angle));
    y -= roundInt16(a * sinDeg(t.angle));
  }
}

std::int16_t textHeightStroked(std::string_view text) {
  if (BuiltInFont()) return static_cast<std::int16_t>(TextHeight(text));
  if (!fileFontLoaded()) return 0;
  const LoadedFont& f = fonts.loadedFont;
  return roundInt16((f.capTop - f.descender) * fonts.textSettings.yScale);
}

std::int16_t textWidthStroked(std::string_view text) {
  if (BuiltInFont()) return static_cast<std::int16_t>(TextWidth(text));
  if (!fileFontLoaded()) return 0;
  return roundInt16(WidthSum(text) * fonts.textSettings.xScale);
}
