// The graphics library's text: style, justification and output. The built-in font is the
// 8x8 CP866 bitmap; at size n every glyph pixel becomes an n x n block, and vertical text
// is turned 90 degrees counter-clockwise, reading upwards. Only the set pixels of a glyph
// are drawn, in the current colour. Stroked fonts go to the registered renderer.

#include <algorithm>
#include <vector>

#include "graph/graph.h"
#include "graph/private/graph_state.h"
#include "types/fonts.h"

namespace {

constexpr int kGlyphSize = 8;
constexpr int kMaxFont = 10;
constexpr int kMaxCharSize = 10;

int bitmapScale() {
  return std::clamp<int>(graph.text.charSize, 1, kMaxCharSize);
}

StrokedTextStyle strokedStyle() {
  const TextSettingsType& t = graph.text;
  return {t.font,      t.direction, t.charSize, graph.multX, graph.divX,
          graph.multY, graph.divY,  t.horiz,    t.vert};
}

// How far before the reference point a box of this size starts, by justification.
int leadHoriz(int justify, int size) {
  return justify == CenterText ? size / 2 : justify == RightText ? size : 0;
}
int leadVert(int justify, int size) {
  return justify == CenterText ? size / 2 : justify == BottomText ? size : 0;
}

bool glyphBit(std::uint8_t ch, int gx, int gy) {
  return (kBitmapFont8x8[ch][gy] >> (7 - gx)) & 1;
}

void setBit(std::vector<std::uint8_t>& bits, int i) {
  bits[static_cast<std::size_t>(i >> 3)] =
      static_cast<std::uint8_t>(bits[static_cast<std::size_t>(i >> 3)] | (0x80 >> (i & 7)));
}

// Row r of the text picture as a bit string: the unrotated string for horizontal text
// (length pixels wide), or the picture turned counter-clockwise for vertical text (cell
// pixels wide, the string's first character at the bottom).
void textRow(std::string_view text, int scale, bool vertical, int r,
             std::vector<std::uint8_t>& bits) {
  const int cell = kGlyphSize * scale;
  const int length = cell * static_cast<int>(text.size());
  std::fill(bits.begin(), bits.end(), 0);
  if (!vertical) {
    const int gy = r / scale;
    for (int u = 0; u < length; ++u) {
      const auto ch = static_cast<std::uint8_t>(text[static_cast<std::size_t>(u / cell)]);
      if (glyphBit(ch, (u % cell) / scale, gy)) setBit(bits, u);
    }
    return;
  }
  const int u = length - 1 - r;
  const auto ch = static_cast<std::uint8_t>(text[static_cast<std::size_t>(u / cell)]);
  const int gx = (u % cell) / scale;
  for (int v = 0; v < cell; ++v)
    if (glyphBit(ch, gx, v / scale)) setBit(bits, v);
}

void drawBitmapText(int x, int y, std::string_view text) {
  Canvas canvas;
  if (!canvas || text.empty()) return;
  const int scale = bitmapScale();
  const bool vertical = graph.text.direction == VertDir;
  const int length = TextWidth(text), cell = kGlyphSize * scale;
  const int boxWidth = vertical ? cell : length, boxHeight = vertical ? length : cell;
  const int left = x + canvas.originX - leadHoriz(graph.text.horiz, boxWidth);
  const int top = y + canvas.originY - leadVert(graph.text.vert, boxHeight);
  const ClipRect visible =
      ClipRect{left, top, left + boxWidth - 1, top + boxHeight - 1}.intersect(canvas.clip);
  if (visible.empty()) return;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(boxWidth + 7) / 8);
  const planar::Bits row{bits.data(), static_cast<int>(bits.size())};
  for (int screenY = visible.top; screenY <= visible.bottom; ++screenY) {
    textRow(text, scale, vertical, screenY - top, bits);
    planar::maskedSpan(canvas.page, screenY, visible.left, visible.right - visible.left + 1, row,
                       visible.left - left, 0xFF, graph.color, planar::Op::Copy);
  }
}

}  // namespace

void SetStrokedTextRenderer(const StrokedTextRenderer& renderer) {
  graph.stroked = renderer;
}

void SetTextStyle(int font, int direction, int charSize) {
  if (font < DefaultFont || font > kMaxFont) {
    graph.result = grInvalidFontNum;
    return;
  }
  if (direction != HorizDir && direction != VertDir) {
    graph.result = grError;
    return;
  }
  graph.text.font = static_cast<std::uint16_t>(font);
  graph.text.direction = static_cast<std::uint16_t>(direction);
  graph.text.charSize = static_cast<std::uint16_t>(std::clamp(charSize, 0, kMaxCharSize));
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
  if (divX <= 0 || divY <= 0 || multX < 0 || multY < 0) {
    graph.result = grError;
    return;
  }
  graph.multX = multX;
  graph.divX = divX;
  graph.multY = multY;
  graph.divY = divY;
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    graph.result = grError;
    return;
  }
  graph.text.horiz = static_cast<std::uint16_t>(horiz);
  graph.text.vert = static_cast<std::uint16_t>(vert);
}

void GetTextSettings(TextSettingsType& textInfo) {
  textInfo = graph.text;
}

int TextWidth(std::string_view textString) {
  if (graph.text.font != DefaultFont)
    return graph.stroked.width ? graph.stroked.width(strokedStyle(), textString) : 0;
  return kGlyphSize * bitmapScale() * static_cast<int>(textString.size());
}

int TextHeight(std::string_view textString) {
  if (graph.text.font != DefaultFont)
    return graph.stroked.height ? graph.stroked.height(strokedStyle(), textString) : 0;
  return kGlyphSize * bitmapScale();
}

void OutTextXY(int x, int y, std::string_view textString) {
  if (graph.text.font == DefaultFont) {
    drawBitmapText(x, y, textString);
    return;
  }
  if (graph.stroked.draw) graph.stroked.draw(strokedStyle(), x, y, textString);
}

// Moves the current position past the text when it is written left-justified across.
void OutText(std::string_view textString) {
  OutTextXY(graph.cpX, graph.cpY, textString);
  if (graph.text.direction == HorizDir && graph.text.horiz == LeftText)
    graph.cpX += TextWidth(textString);
}
