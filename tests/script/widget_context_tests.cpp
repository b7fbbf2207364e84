// The drawing set-up widgets bracket their run with, and the unbalanced-exit check.

#include "script/widget_context.h"
#include "script/widget_test_fixture.h"

namespace {

class WidgetContextTest : public WidgetTest {};

TEST_F(WidgetContextTest, EntrySetsTheWidgetDefaultsAndExitGivesTheCallersBack) {
  // The view port, write mode, line style, text direction, size and alignment set here differ from
  // the widget defaults, so both the change on entry and the return on exit can be seen.
  SetViewPort(10, 20, 300, 200, ClipOff);
  SetColor(5);
  SetWriteMode(XORPut);
  SetLineStyle(DottedLn, 0, ThickWidth);
  SetTextStyle(DefaultFont, VertDir, 3);
  SetTextJustify(RightText, BottomText);

  EnterWidgetContext();
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 0);
  EXPECT_EQ(view.y1, 0);
  EXPECT_EQ(view.x2, 639);
  EXPECT_EQ(view.y2, 349);
  EXPECT_TRUE(view.clip);
  // The graphics library has no call that reads the write mode, so a probe has to find it out.
  EXPECT_FALSE(ProbeXorWriteMode());
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.lineStyle, SolidLn);
  EXPECT_EQ(line.thickness, NormWidth);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.font, DefaultFont);
  EXPECT_EQ(text.direction, HorizDir);
  EXPECT_EQ(text.charSize, 1);
  EXPECT_EQ(text.horiz, LeftText);
  EXPECT_EQ(text.vert, TopText);

  // A nested widget returns to the outer widget's settings.
  SetViewPort(50, 50, 60, 60, ClipOn);
  // Entries nest: this one saves the 50..60 view port and its exit brings that back, leaving the
  // outermost saved settings for the last exit.
  EnterWidgetContext();
  LeaveWidgetContext();
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 50);
  EXPECT_EQ(view.x2, 60);

  LeaveWidgetContext();
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 10);
  EXPECT_EQ(view.y1, 20);
  EXPECT_EQ(view.x2, 300);
  EXPECT_EQ(view.y2, 200);
  EXPECT_FALSE(view.clip);
  EXPECT_EQ(GetColor(), 5);
  EXPECT_TRUE(ProbeXorWriteMode());
  GetTextSettings(text);
  EXPECT_EQ(text.direction, VertDir);
  EXPECT_EQ(text.charSize, 3);
  EXPECT_EQ(text.horiz, RightText);
  GetLineSettings(line);
  EXPECT_EQ(line.lineStyle, DottedLn);
  EXPECT_EQ(line.thickness, ThickWidth);
}

TEST_F(WidgetContextTest, AnExitWithoutEntryRingsOneBellAndExitsWithZero) {
  EnterWidgetContext();
  LeaveWidgetContext();
  // The pair before it has used up its own entry, so this exit finds none. One bell tells it from
  // the three of a bad script.
  EXPECT_EQ(HaltCode([] { LeaveWidgetContext(); }), 0);
  EXPECT_EQ(out, "\a");
  EXPECT_EQ(machine.bios().videoMode(), 0x10);
}

TEST_F(WidgetContextTest, TheWidgetPointerIsTheScriptedOneUnderAScript) {
  script.scriptMode = true;
  script.scriptPointerX = 100;
  script.scriptPointerY = 80;
  ShowWidgetPointer(false);
  EXPECT_TRUE(pointer.spriteShown);
  EXPECT_EQ(pointer.lastSpriteX, 100);
  // Under a script the sprite was shown and is now taken away, yet the answer is false.
  EXPECT_FALSE(HideWidgetPointer());
  EXPECT_FALSE(pointer.spriteShown);
  script.scriptMode = false;
  ShowWidgetPointer(true);
  EXPECT_FALSE(pointer.spriteShown);  // no mouse: nothing is drawn
}

}  // namespace
