// The error, message, input-line and yes/no boxes: their layout, the keys and answers they
// return under scripts, the screen they leave, and the error box the frame model shows
// when an image block is too large.

#include <functional>
#include <string>

#include "frame/frame_player.h"
#include "frame/model/frame_seams.h"
#include "frame/model/image_block.h"
#include "script/widget_test_fixture.h"
#include "types/cp866.h"
#include "ui/boxes.h"
#include "widget_run_support.h"

namespace {

// Differs from the colours the boxes are drawn in (0, 3, 7, 8, 14 and 15), so a pixel of 6 proves
// that nothing was painted there.
constexpr int kBackground = 6;

class BoxesTest : public WidgetTest {
 protected:
  // Makes the next box take its input from text. In these scripts _ types the character after it,
  // mX,Y moves the pointer by that distance, gbN puts it on button N, mbN clicks, pN waits and c
  // takes a picture.
  void Script(std::string_view text) {
    script.scriptMode = true;
    script.scriptText = text;
  }
  // The picture the script's C token took.
  const Frame& Grab() const { return ScreenGrabs::get().frames.front(); }
  // Pixels of colour in the rectangle of the grabbed picture.
  int CountIn(int x1, int y1, int x2, int y2, int color) const {
    // Both corners belong to the rectangle, and each comparison adds 0 or 1.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += PixelAt(Grab(), x, y) == color;
    return n;
  }
  // Takes the page as it was just before the box was called. A box must leave its widget context
  // on every way out and put back every pixel it covered, its shadow included.
  void ExpectBalancedAndRestored(const PlaneBytes& before) {
    EXPECT_EQ(widgetContext.viewportStack.Count(), 0) << "every widget context left";
    EXPECT_EQ(Page0(), before) << "the screen is as it was";
  }
};

TEST_F(BoxesTest, ErrorBoxReturnsTheKeyThatClosedIt) {
  struct Case {
    const char* script;
    std::uint8_t key;
  };
  // mb1 without a move gives Enter, as the pointer starts on the button. m200,0 carries it past
  // the panel's right edge at 431, and a click outside is Esc. p10 types nothing, and a script
  // that runs out also ends as Esc.
  const Case cases[] = {
      {"_\r", 13}, {"_\033", 27}, {"mb1", 13}, {"p10", 27}, {"_\t _\r", 13}, {"m200,0 mb1", 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A patterned screen shows a background that comes back shifted or in part, which a plain
    // colour would hide.
    PatternScreen();
    const PlaneBytes before = Page0();
    Script(c.script);
    EXPECT_EQ(ErrorBox("Слишком большой кусок !"_cp), c.key);
    ExpectBalancedAndRestored(before);
  }
}

TEST_F(BoxesTest, ErrorBoxPanelLabelAndButton) {
  // Label 184 + 10 + 10, plus 20: 224 wide; the button at y 30 and 14 high, plus 22: 66.
  // Centred at (207, 131); the button spread to x 207 + 75 + 10 - 3 = 289, y 169.
  PaintScreen(kBackground);
  // The grab must be set up before the box runs: ErrorBox returns after the panel is gone, so the
  // picture has to be taken by the c token while it is up.
  GrabOnC();
  Script("c _\r");
  ErrorBox("Слишком большой кусок !"_cp);
  ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
  WriteShot(Grab(), "error_box");
  struct Case {
    const char* what;
    int x, y, color;
  };
  // The panel spans x 207 to 207 + 224 = 431 and y 131 to 197. The shadow adds 7 pixels on each
  // side, so 438 and 204 are its last column and row.
  const Case cases[] = {
      {"left of the panel", 206, 160, kBackground},
      {"body", 208, 160, 3},
      {"frame line at inset 3", 210, 160, 15},
      {"no line at inset 4", 211, 160, 3},
      {"frame line at inset 5", 212, 160, 15},
      {"right edge", 431, 160, 3},
      {"right shadow", 438, 160, 0},
      {"beyond the shadow", 439, 160, kBackground},
      {"bottom shadow", 300, 204, 0},
      {"button face", 291, 181, 15},
      {"button shadow", 289 + 55, 175, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PixelAt(Grab(), c.x, c.y), c.color);
  }
  // The label starts at 207 + 10 + 10 and is 184 pixels long.
  EXPECT_GT(CountIn(227, 149, 410, 156, 14), 100) << "the message in the label colour";
  // The 23 characters of 8 pixels fill x 227 to 410. The search stops at 424, short of the frame
  // lines on the right.
  EXPECT_EQ(CountIn(412, 140, 424, 160, 14), 0) << "nothing past the message";
}

TEST_F(BoxesTest, TooLargeImageBlockShowsTheErrorBox) {
  PaintScreen(kBackground);
  const PlaneBytes before = Page0();
  GrabOnC();
  Script("c _\033");
  // A whole screen does not fit in one image block.
  EXPECT_FALSE(allocBlock(0, 0, 639, 349));
  // The key that closed the box is handed on to the frame player, which is how this test sees that
  // the Esc was read.
  EXPECT_EQ(player.lastKey, 27);
  ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
  EXPECT_EQ(PixelAt(Grab(), 208, 160), 3) << "the box of the 23-character message";
  EXPECT_EQ(PixelAt(Grab(), 206, 160), kBackground);
  EXPECT_GT(CountIn(227, 149, 410, 156, 14), 100);
  ExpectBalancedAndRestored(before);
}

TEST_F(BoxesTest, MessageBoxHasOneLinePerBackslashPartAndOneButton) {
  struct Case {
    const char* what;
    std::string title, text;
    int lines;
    int x, y, width, buttonX;
  };
  // Height 10 * lines + 51; the button at relative y 10 * lines + 15, absolute + 11 - 3.
  const Case cases[] = {
      {"one line", std::string("Внимание!"_cp), std::string("Переход невозможен."_cp), 1, 223, 134,
       192, 223 + 59 + 7},
      {"two backslashes, three lines", "T", std::string("один\\два\\три"_cp), 3, 277, 124, 84,
       277 + 5 + 7},
  };
  // The panel is centred as x = (639 - width) div 2 and y = (349 - height) div 2 - 10: 192 x 61
  // gives 223, 134 and 84 x 81 gives 277, 124. The button, 54 wide, sits at (width - 74) div 2 + 7
  // from the panel's left, so 59 + 7 and 5 + 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaintScreen(kBackground);
    const PlaneBytes before = Page0();
    GrabOnC();
    Script("c _\r");
    MessageBox(c.title, c.text);
    ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
    // Both cases would write to the same name, so just the first is kept as a picture.
    if (c.lines == 1) WriteShot(Grab(), "message_box");
    const int height = 10 * c.lines + 51;
    EXPECT_EQ(PixelAt(Grab(), c.x, c.y + 20), 3) << "left edge";
    EXPECT_EQ(PixelAt(Grab(), c.x - 1, c.y + 20), kBackground);
    EXPECT_EQ(PixelAt(Grab(), c.x + c.width, c.y + 20), 3) << "right edge";
    EXPECT_EQ(PixelAt(Grab(), c.x + c.width + 8, c.y + 20), kBackground);
    EXPECT_EQ(PixelAt(Grab(), c.x + 20, c.y + height), 3) << "bottom edge";
    EXPECT_EQ(PixelAt(Grab(), c.x + 20, c.y + height + 8), kBackground);
    EXPECT_EQ(PixelAt(Grab(), c.x + 4, c.y + 20), 15) << "one frame line at inset 4";
    EXPECT_EQ(PixelAt(Grab(), c.x + 3, c.y + 20), 3);
    EXPECT_EQ(PixelAt(Grab(), c.x + 5, c.y + 20), 3);
    EXPECT_GT(CountIn(c.x, c.y + 1, c.x + c.width, c.y + 8, 14), 10) << "title in the title colour";
    for (int k = 0; k < c.lines; ++k) {
      SCOPED_TRACE(k);
      // Lines are 10 rows apart and 8 high. In the first case the text covers rows 151 to 158 and
      // the two rows after it must hold no white.
      const int top = c.y + 10 * k + 5 + 12;
      EXPECT_GT(CountIn(c.x + 10, top, c.x + c.width - 10, top + 7, 15), 10) << "line k in white";
      EXPECT_EQ(CountIn(c.x + 10, top + 8, c.x + c.width - 10, top + 9, 15), 0)
          << "one blank row below it";
    }
    // One line puts the button at 134 + 10 + 15 + 8 = 167, three lines at 124 + 30 + 15 + 8 = 177.
    const int buttonY = c.y + 10 * c.lines + 15 + 11 - 3;
    EXPECT_EQ(PixelAt(Grab(), c.buttonX + 2, buttonY + 12), 15) << "button face";
    EXPECT_EQ(PixelAt(Grab(), c.buttonX + 2, buttonY - 1), 3) << "above the button";
    ExpectBalancedAndRestored(before);
  }
}

TEST_F(BoxesTest, InputLineBoxReturnsTheEditedTextOrNothing) {
  struct Case {
    const char* script;
    const char* initial;
    const char* text;
    std::uint8_t key;
  };
  // The script types its letters as capitals, so x and y arrive as XY. The pointer and the focus
  // marks need no set-up: two Tabs from the line reach Cancel, and gb2 goes there directly.
  const Case cases[] = {
      {"_\r", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", 13},  // longer than the box, kept whole
      {"_\r", "abc   ", "abc", 13},                       // trailing blanks go
      {"_x _y _\r", "old", "XY", 13},                     // the first key replaces the text
      {"_x _\033", "old", "", 27},                        // Esc gives nothing, typed or not
      {"p10", "old", "", 27},                             // a script used up is Esc
      {"_\t _\r", "old", "old", 13},                      // Enter on Ok
      {"_\t _\t _\r", "old", "", 27},                     // Enter on Cancel
      {"gb2 mb1", "old", "", 27},                         // a click on Cancel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PatternScreen();
    const PlaneBytes before = Page0();
    // Carries the initial value in and the answer out, so each case needs its own. After Esc it is
    // empty rather than unchanged, and a caller that wants the old value must keep a copy.
    PStr<255> text(c.initial);
    Script(c.script);
    // The 10 is the number of visible cells, not a limit on the length: the first case gets all 15
    // letters back.
    InputLineBox("Файл"_cp, "Имя:"_cp, text, 10);
    EXPECT_EQ(text.view(), c.text);
    EXPECT_EQ(boxes.boxKey, c.key);
    ExpectBalancedAndRestored(before);
  }
}

TEST_F(BoxesTest, InputLineBoxShowsTheFirstCharactersInABoxOfItsWidth) {
  // Prompt 32 + 10 + 80 + 10 + 20 = 152 wide at x 243, y 131: the value box runs from
  // 243 + 10 + 32 + 10 + 10 = 305 over 80 pixels at y 148.
  PaintScreen(kBackground);
  PStr<255> text("ABCDEFGHIJKLMNO");
  GrabOnC();
  Script("c _\r");
  InputLineBox("Файл"_cp, "Имя:"_cp, text, 10);
  ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
  WriteShot(Grab(), "input_line_box");
  EXPECT_EQ(PixelAt(Grab(), 305, 148), 7);
  EXPECT_EQ(PixelAt(Grab(), 385, 148), 7);
  EXPECT_EQ(PixelAt(Grab(), 304, 148), 3);
  EXPECT_EQ(PixelAt(Grab(), 386, 148), 3);
  // Cells are 8 pixels wide, so the tenth starts at 305 + 9 * 8 = 377 and ends at 384, just before
  // the border column at 385.
  EXPECT_GT(CountIn(377, 149, 384, 156, 0), 5) << "the tenth character, J, in the last cell";
  EXPECT_EQ(CountIn(386, 149, 389, 156, 0), 0) << "nothing after it, up to the frame";
}

TEST_F(BoxesTest, YesNoBoxIsTrueForEnterOnly) {
  struct Case {
    const char* script;
    bool yes;
    std::uint8_t key;
  };
  // The focus starts on the first button, so a single Tab followed by Enter answers no. Running
  // out of script counts as no as well.
  const Case cases[] = {
      {"_\r", true, 13},      {"mb1", true, 13},  {"gb2 mb1", false, 27},
      {"_\t _\r", false, 27}, {"p10", false, 27}, {"_\033", false, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PatternScreen();
    const PlaneBytes before = Page0();
    Script(c.script);
    EXPECT_EQ(YesNoBox("Выход"_cp, "Закончить работу?"_cp), c.yes);
    EXPECT_EQ(boxes.boxKey, c.key);
    ExpectBalancedAndRestored(before);
  }
  // One more run over a plain background, just for the picture; its answer is not needed.
  PaintScreen(kBackground);
  GrabOnC();
  Script("c _\r");
  YesNoBox("Выход"_cp, "Закончить работу?"_cp);
  WriteShot(Grab(), "yes_no_box");
}

TEST_F(BoxesTest, GraphicsBoxesHideTheDemoPointerFirst) {
  PaintScreen(kBackground);
  // Taken before the pointer is shown, because the final check expects a screen without it. A box
  // that saved its background with the pointer still on it would paint the pointer back on
  // closing.
  const PlaneBytes before = Page0();
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  // If the pointer had changed nothing, the comparison at the end would prove nothing.
  ASSERT_NE(Page0(), before);
  Script("_\r");
  ErrorBox("x");
  EXPECT_EQ(Page0(), before);
}

TEST_F(BoxesTest, AnEmptyScriptIsABadScriptInEveryBox) {
  PStr<255> text("x");
  // The four boxes differ in parameters and results; wrapping them as calls without either lets
  // one loop run them all.
  const std::pair<const char*, std::function<void()>> boxCalls[] = {
      {"ErrorBox", [] { ErrorBox("x"); }},
      {"MessageBox", [] { MessageBox("t", "x"); }},
      {"InputLineBox", [&text] { InputLineBox("t", "p", text, 5); }},
      {"YesNoBox", [] { YesNoBox("t", "p"); }},
  };
  for (const auto& [name, call] : boxCalls) {
    SCOPED_TRACE(name);
    out.clear();
    Script("");
    // The program is expected to halt with code 0 after three bells, with no other output.
    EXPECT_EQ(HaltCode(call), 0);
    EXPECT_EQ(out, "\a\a\a");
    // The halt leaves the box in the middle of its run, so the box state, the widget context and
    // the stack of graph states are all set up afresh before the next box is tried.
    ResetBoxes();
    ResetWidgetContext();
    InitGraphStateStack();
  }
}

}  // namespace
