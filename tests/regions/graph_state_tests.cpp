// The graphics-state stack and the write-mode probe.

#include <gtest/gtest.h>

#include "regions/graph_state_stack.h"
#include "regions/ui_screen_fixture.h"

namespace {

// A snapshot of the attributes that a push and pop must carry. The field order matters: the test
// states and the value returned by Current() are positional lists, so a swapped pair of int fields
// would compile and compare the wrong things.
struct Attributes {
  int color, writeMode;
  int fillPattern, fillColor;
  int lineStyle, linePattern, lineThickness;
  int font, direction, charSize, horiz, vert;
  bool operator==(const Attributes&) const = default;
};

void Apply(const Attributes& a) {
  SetColor(a.color);
  SetWriteMode(a.writeMode);
  SetFillStyle(a.fillPattern, a.fillColor);
  SetLineStyle(a.lineStyle, static_cast<unsigned>(a.linePattern), a.lineThickness);
  SetTextStyle(a.font, a.direction, a.charSize);
  SetTextJustify(a.horiz, a.vert);
}

// Reads the state back through the library's getters. The write mode comes from the probe, which
// answers only XOR or not, so a mode other than XORPut is reported as CopyPut.
Attributes Current() {
  FillSettingsType fill;
  GetFillSettings(fill);
  LineSettingsType line;
  GetLineSettings(line);
  TextSettingsType text;
  GetTextSettings(text);
  return {GetColor(),     ProbeXorWriteMode() ? XORPut : CopyPut,
          fill.pattern,   fill.color,
          line.lineStyle, line.pattern,
          line.thickness, text.font,
          text.direction, text.charSize,
          text.horiz,     text.vert};
}

std::ostream& operator<<(std::ostream& out, const Attributes& a) {
  return out << "colour " << a.color << " mode " << a.writeMode << " fill " << a.fillPattern << "/"
             << a.fillColor << " line " << a.lineStyle << "/" << a.linePattern << "/"
             << a.lineThickness << " text " << a.font << "/" << a.direction << "/" << a.charSize
             << " justify " << a.horiz << "/" << a.vert;
}

using GraphStateTest = UiScreenTest;

TEST_F(GraphStateTest, ProbeReportsTheWriteModeAndLeavesTheScreenAsItWas) {
  for (int mode : {CopyPut, XORPut}) {
    SCOPED_TRACE(mode);
    SetViewPort(20, 30, 200, 100, ClipOn);
    PutPixel(0, 0, 9);
    // Colour, line style and thickness all differ from the Graph defaults, so a probe that reset
    // them instead of putting them back would be caught below.
    SetColor(14);
    SetLineStyle(DashedLn, 0, ThickWidth);
    SetWriteMode(mode);
    EXPECT_EQ(ProbeXorWriteMode(), mode == XORPut);
    EXPECT_EQ(GetPixel(0, 0), 9);
    EXPECT_EQ(GetColor(), 14);
    LineSettingsType line;
    GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, DashedLn);
    EXPECT_EQ(line.thickness, ThickWidth);
  }
}

TEST_F(GraphStateTest, NestedPairsRestoreEachOuterStateExactly) {
  const Attributes outer{5,          XORPut,      HatchFill, 3, DashedLn,   0,
                         ThickWidth, DefaultFont, VertDir,   2, CenterText, TopText};
  const Attributes middle{12,        CopyPut,     SolidFill, 9, UserBitLn, 0xF0F0,
                          NormWidth, DefaultFont, HorizDir,  1, RightText, BottomText};
  const Attributes inner{1,         XORPut,      LineFill, 7, DottedLn, 0,
                         NormWidth, DefaultFont, HorizDir, 3, LeftText, TopText};
  Apply(outer);
  // Later comparisons use what the getters report after Apply, not the literal above, so a value
  // that the library reads back in another form does not matter.
  const Attributes outerNow = Current();
  // These checks keep the test from passing emptily: if the setters had no effect, each snapshot
  // would be equal and a pop that did nothing would look right.
  ASSERT_EQ(outerNow.writeMode, XORPut);
  ASSERT_EQ(outerNow.horiz, CenterText);
  ASSERT_EQ(outerNow.vert, TopText);
  PushGraphState();
  Apply(middle);
  const Attributes middleNow = Current();
  ASSERT_EQ(middleNow.linePattern, 0xF0F0);
  PushGraphState();
  Apply(inner);
  ASSERT_NE(Current(), middleNow);
  PopGraphState();
  EXPECT_EQ(Current(), middleNow);
  PopGraphState();
  EXPECT_EQ(Current(), outerNow);
  EXPECT_EQ(graphState.graphStateStack.count, 0);
}

TEST_F(GraphStateTest, UserFillIsLeftAsItIsByAPop) {
  const FillPatternType userPattern = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  // The push happens while a user pattern is active. The pop then leaves the fill set after the
  // push, SolidFill in colour 3, and does not even bring back colour 6.
  SetFillPattern(userPattern, 6);
  PushGraphState();
  SetFillStyle(SolidFill, 3);
  PopGraphState();
  FillPatternType pattern;
  GetFillPattern(pattern);
  EXPECT_EQ(pattern, userPattern);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, SolidFill) << "a user fill cannot be re-selected by number";
  EXPECT_EQ(fill.color, 3);

  // The reverse order: a numbered fill is saved and a user pattern is set inside the pair. The pop
  // selects WideDotFill in colour 2 again, while the pattern bytes stay those of the inner
  // SetFillPattern.
  SetFillStyle(WideDotFill, 2);
  PushGraphState();
  const FillPatternType other = {1, 2, 3, 4, 5, 6, 7, 8};
  SetFillPattern(other, 4);
  PopGraphState();
  GetFillPattern(pattern);
  EXPECT_EQ(pattern, other) << "user patterns are not part of the saved state";
  GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, WideDotFill);
  EXPECT_EQ(fill.color, 2);
}

// One balanced pair runs first, so the failing pop meets a stack that has been used and emptied.
// The initial code of -1 remains if no halt is thrown.
TEST_F(GraphStateTest, PoppingAnEmptyStackRingsThreeBellsAndEndsWithCode7) {
  PushGraphState();
  PopGraphState();
  std::string out;
  machine.captureStdout(&out);
  int code = -1;
  try {
    PopGraphState();
  } catch (const MachineHalt& halt) {
    code = halt.code;
  }
  EXPECT_EQ(code, 7);
  EXPECT_EQ(out, "\a\a\a");
}

}  // namespace
