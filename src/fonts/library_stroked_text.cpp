/*
 * Draws and measures text for the graphics library by turning font strokes into lines. Draw, Width
 * and Height each get their font from FontOf, which keeps a single font in the shared fonts state,
 * so alternating between two font numbers reads a file at every change. Draw finds the left edge
 * and baseline first, then goes through the text character by character.
 */
#include "fonts/library_stroked_text.h"

#include <string_view>

#include "fonts/font_file.h"
#include "fonts/font_loader.h"
#include "fonts/font_math.h"
#include "fonts/font_state.h"
#include "graph/graph.h"

namespace {

// The font of a library font number, read on first use; null while it cannot be read.
const ChrImage* FontOf(int number) {
  if (number < 1 || number >= kFontRegistrySize) return nullptr;
  if (fonts.libraryFontNumber != number) {
    // Cleared before reading, since readFontFile empties the font even when it fails; the old
    // number would otherwise vouch for an empty font. After a failure the next call tries the file
    // again.
    fonts.libraryFontNumber = 0;
    if (!readFontFile(fontFileName(fontRegistry[static_cast<std::size_t>(number)]),
                      fonts.libraryFont)) {
      return nullptr;
    }
    fonts.libraryFontNumber = number;
  }
  return &fonts.libraryFont;
}

struct Scale {
  double x, y;
};

Scale ScaleOf(const StrokedTextStyle& style) {
  if (style.charSize == UserCharSize) {
    return {static_cast<double>(style.multX) / style.divX,
            static_cast<double>(style.multY) / style.divY};
  }
  // Size 4 is the font's natural size; size 1 is a quarter of it.
  return {style.charSize / 4.0, style.charSize / 4.0};
}

// The advance of ch at horizontal scale sx; 0 for a character outside the font.
int Advance(const ChrImage& font, std::uint8_t ch, double sx) {
  const int i = ch - font.firstChar;
  return i >= 0 && i < font.charCount ? roundInt16(font.widths[static_cast<std::size_t>(i)] * sx)
                                      : 0;
}

int Width(const StrokedTextStyle& style, std::string_view text) {
  const ChrImage* font = FontOf(style.font);
  if (font == nullptr) return 0;
  int width = 0;
  for (char c : text) width += Advance(*font, static_cast<std::uint8_t>(c), ScaleOf(style).x);
  return width;
}

int Height(const StrokedTextStyle& style, std::string_view) {
  const ChrImage* font = FontOf(style.font);
  if (font == nullptr) return 0;
  // The descender is negative below the baseline, so subtracting it adds its depth. The text
  // itself plays no part.
  return roundInt16((font->capTop - font->descender) * ScaleOf(style).y);
}

void DrawChar(const ChrImage& font, std::uint8_t ch, int cx, int cy, Scale scale) {
  const int i = ch - font.firstChar;
  if (i < 0 || i >= font.charCount || static_cast<std::size_t>(i) >= font.offsets.size()) return;
  int penX = cx, penY = cy;
  // The strokes decoded as they are drawn: text is drawn often, and a list per character
  // would cost an allocation each.
  for (std::size_t at = font.offsets[static_cast<std::size_t>(i)]; at + 1 < font.strokes.size();
       at += 2) {
    const Stroke s = decodeStroke(font.strokes[at], font.strokes[at + 1]);
    if (s.op == StrokeOp::End) break;
    // Offsets count from the character's origin, not from the previous point, so rounding errors
    // do not build up along the strokes.
    const int x = cx + roundInt16(s.dx * scale.x);
    const int y = cy - roundInt16(s.dy * scale.y);
    if (s.op == StrokeOp::Draw) Line(penX, penY, x, y);
    if (s.op == StrokeOp::Move || s.op == StrokeOp::Draw) {
      penX = x;
      penY = y;
    }
  }
}

// Lines only: the library's current position stays where it was.
void Draw(const StrokedTextStyle& style, int x, int y, std::string_view text) {
  const ChrImage* font = FontOf(style.font);
  if (font == nullptr) return;
  const Scale scale = ScaleOf(style);
  const int w = Width(style, text);
  if (style.horiz == CenterText) x -= w / 2;
  if (style.horiz == RightText) x -= w;
  // The font height that must land on y. With capTop 10, descender -2, scale 1 and y = 100, the
  // baseline is 110 for top, 104 for centre and 98 for bottom justification.
  const int f = style.vert == BottomText   ? font->descender
                : style.vert == CenterText ? (font->capTop + font->descender) / 2
                                           : font->capTop;
  const int baseline = y + roundInt16(f * scale.y);
  for (char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    DrawChar(*font, ch, x, baseline, scale);
    x += Advance(*font, ch, scale.x);
  }
}

}  // namespace

void installLibraryStrokedText() {
  SetStrokedTextRenderer({Draw, Width, Height});
}
