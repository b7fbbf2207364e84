// Text: the 8x8 CP866 bitmap font at sizes, justification, measuring, the vertical direction
// and the seam to the stroked-font renderer.

#include <string>

#include "graph_fixture.h"
#include "types/cp866.h"
#include "types/fonts.h"

namespace {

// Checks bitmap text by reading the pixels back and comparing them with kBitmapFont8x8, then
// measuring, justification, clipping and the stroked fonts, which the library passes on to
// registered callbacks. expectGlyph compares a cell bit by bit and strayOutside looks at the area
// around it, so together they find both missing and extra pixels. The stroked test depends on its
// order: it first checks that nothing is drawn without a renderer, and only then registers one.
class GraphTextTest : public GraphTest {
 protected:
  // Checks the glyph cell of ch at (left, top), scale n: set bits colour, others background.
  void expectGlyph(std::uint8_t ch, int left, int top, int n, int color, int background = 0) {
    for (int gy = 0; gy < 8 * n; ++gy)
      for (int gx = 0; gx < 8 * n; ++gx) {
        // Bit 7 is the leftmost pixel, and dividing by n lets each font pixel cover n by n screen
        // pixels: at n = 3, gx = 4 belongs to font column 1, which is bit 6.
        const bool on = (kBitmapFont8x8[ch][gy / n] >> (7 - gx / n)) & 1;
        ASSERT_EQ(pixel(left + gx, top + gy), on ? color : background)
            << "glyph " << int{ch} << " pixel " << gx << "," << gy;
      }
  }
};

TEST_F(GraphTextTest, BitmapGlyphsIncludingCyrillic) {
  const std::string_view text = "AЖ"_cp;
  ASSERT_EQ(text.size(), 2u);
  SetColor(13);
  OutTextXY(17, 20, text);
  expectGlyph('A', 17, 20, 1, 13);
  expectGlyph(static_cast<std::uint8_t>(text[1]), 25, 20, 1, 13);
  EXPECT_EQ(strayOutside(17, 20, 32, 27, 0), 0);
  // An empty table entry would pass expectGlyph on a blank screen, so the glyph must also have
  // visible pixels.
  EXPECT_GT(count(25, 20, 32, 27, 13), 10) << "Ж has a glyph";
}

TEST_F(GraphTextTest, OnlySetPixelsAreDrawn) {
  paintPage(3);
  SetColor(13);
  OutTextXY(40, 40, "Ж"_cp);
  expectGlyph(static_cast<std::uint8_t>(std::string_view("Ж"_cp)[0]), 40, 40, 1, 13, 3);
}

TEST_F(GraphTextTest, SizeScalesEveryGlyphPixel) {
  SetTextStyle(DefaultFont, HorizDir, 3);
  OutTextXY(100, 100, "Ж"_cp);
  expectGlyph(static_cast<std::uint8_t>(std::string_view("Ж"_cp)[0]), 100, 100, 3, 15);
  EXPECT_EQ(strayOutside(100, 100, 123, 123, 0), 0);
}

TEST_F(GraphTextTest, WidthAndHeight) {
  EXPECT_EQ(TextWidth("abc"), 24);
  EXPECT_EQ(TextHeight("abc"), 8);
  EXPECT_EQ(TextWidth(""), 0);
  SetTextStyle(DefaultFont, HorizDir, 3);
  EXPECT_EQ(TextWidth("Текст"_cp), 5 * 24);
  EXPECT_EQ(TextHeight("W"), 24);
}

TEST_F(GraphTextTest, Justification) {
  struct Case {
    int horiz, vert;
    int left, top;  // of "ЖЖ" (16 x 8) written at (100, 50)
  };
  // Centring moves the box 8 left or 4 up, and right or bottom justification moves it by the full
  // 16 or 8: RightText with BottomText gives (100 - 16, 50 - 8) = (84, 42).
  const Case cases[] = {
      {LeftText, TopText, 100, 50},     {CenterText, TopText, 92, 50},
      {RightText, TopText, 84, 50},     {LeftText, CenterText, 100, 46},
      {CenterText, CenterText, 92, 46}, {RightText, BottomText, 84, 42},
  };
  const std::string_view text = "ЖЖ"_cp;
  for (const Case& c : cases) {
    SCOPED_TRACE("justify " + std::to_string(c.horiz) + "," + std::to_string(c.vert));
    // The reference: the same text left/top at the expected corner, on page 1.
    paintPage(0, 0, 1);
    SetActivePage(1);
    SetTextJustify(LeftText, TopText);
    OutTextXY(c.left, c.top, text);
    paintPage(0);
    SetActivePage(0);
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(100, 50, text);
    EXPECT_EQ(snapshot(0), snapshot(1));
    TextSettingsType t{};
    GetTextSettings(t);
    EXPECT_EQ(t.horiz, c.horiz);
    EXPECT_EQ(t.vert, c.vert);
  }
}

TEST_F(GraphTextTest, OutTextMovesTheCurrentPositionWhenLeftJustified) {
  MoveTo(10, 10);
  OutText("abc");
  EXPECT_EQ(GetX(), 34);
  EXPECT_EQ(GetY(), 10);
  OutText("d");
  expectGlyph('d', 34, 10, 1, 15);
  SetTextJustify(CenterText, TopText);
  OutText("ef");
  // Centred text leaves the position alone, so it is still the 34 + 8 = 42 reached after the d.
  EXPECT_EQ(GetX(), 42);
}

TEST_F(GraphTextTest, VerticalTextTurnsCounterClockwise) {
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(200, 100, "Lx");  // left/top: an 8 wide, 16 high box; "L" at the bottom
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      SCOPED_TRACE(std::to_string(gx) + "," + std::to_string(gy));
      const bool onL = (kBitmapFont8x8['L'][gy] >> (7 - gx)) & 1;
      const bool onX = (kBitmapFont8x8['x'][gy] >> (7 - gx)) & 1;
      // Font row gy becomes screen column 200 + gy, and font column gx runs upwards from the
      // bottom. The L fills rows 115 to 108, and the x follows above it from 107 to 100.
      EXPECT_EQ(pixel(200 + gy, 115 - gx), onL ? 15 : 0);
      EXPECT_EQ(pixel(200 + gy, 107 - gx), onX ? 15 : 0);
    }
  EXPECT_EQ(strayOutside(200, 100, 207, 115, 0), 0);
}

TEST_F(GraphTextTest, TextClipsAtThePixel) {
  SetViewPort(100, 100, 103, 200, ClipOn);
  OutTextXY(0, 0, "WW");
  EXPECT_EQ(strayOutside(100, 100, 103, 107, 0), 0);
  EXPECT_GT(count(100, 100, 103, 107, 15), 0);
}

// A stand-in for the stroked-font module: records what the library hands it.
struct StrokedCalls {
  int draws = 0;
  int x = 0, y = 0;
  StrokedTextStyle style{};
  std::string text;
};
// The callbacks get no context argument, so their record is a global, and the test clears it
// before registering them.
StrokedCalls calls;

void recordDraw(const StrokedTextStyle& style, int x, int y, std::string_view text) {
  ++calls.draws;
  calls.x = x;
  calls.y = y;
  calls.style = style;
  calls.text = text;
}
// Seven per character differs from the bitmap font's 8, so the result shows who measured.
int fixedWidth(const StrokedTextStyle&, std::string_view text) {
  return 7 * static_cast<int>(text.size());
}
int fixedHeight(const StrokedTextStyle& style, std::string_view) {
  return 3 * style.multY;
}

TEST_F(GraphTextTest, StrokedFontsGoToTheRegisteredRenderer) {
  SetTextStyle(SmallFont, HorizDir, UserCharSize);
  SetUserCharSize(150, 100, 5, 2);
  EXPECT_EQ(TextWidth("abc"), 0) << "no renderer yet";
  OutTextXY(1, 2, "abc");
  EXPECT_EQ(count(0, 0, 639, 349, 0), 640 * 350);

  calls = {};
  SetStrokedTextRenderer({&recordDraw, &fixedWidth, &fixedHeight});
  SetTextJustify(CenterText, BottomText);
  SetViewPort(10, 10, 300, 300, ClipOn);
  OutTextXY(5, 6, "abc");
  EXPECT_EQ(calls.draws, 1);
  // Neither the viewport's corner nor the centring has changed x: the renderer gets the caller's
  // point and the justification in the style.
  EXPECT_EQ(calls.x, 5) << "viewport coordinates";
  EXPECT_EQ(calls.y, 6);
  EXPECT_EQ(calls.text, "abc");
  EXPECT_EQ(calls.style.font, SmallFont);
  EXPECT_EQ(calls.style.multX, 150);
  EXPECT_EQ(calls.style.divX, 100);
  EXPECT_EQ(calls.style.multY, 5);
  EXPECT_EQ(calls.style.divY, 2);
  EXPECT_EQ(calls.style.horiz, CenterText);
  EXPECT_EQ(calls.style.vert, BottomText);
  EXPECT_EQ(TextWidth("abcd"), 28);
  EXPECT_EQ(TextHeight("x"), 15);
  SetTextJustify(LeftText, TopText);
  MoveTo(0, 0);
  OutText("ab");
  EXPECT_EQ(GetX(), 14);

  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(0, 0, "A");
  // The two draws were abc and ab; the A adds no third, though the renderer is still registered.
  EXPECT_EQ(calls.draws, 2) << "the bitmap font is the library's own";
}

}  // namespace
