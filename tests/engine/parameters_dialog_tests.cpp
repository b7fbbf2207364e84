// The key poll of the pacing waits and the Parameters dialog it opens on Enter.

#include <cstdlib>
#include <fstream>
#include <string>

#include "demo/control_keys.h"
#include "engine/parameters_dialog.h"
#include "script/widget_test_fixture.h"
#include "types/cp866.h"

namespace {

// Puts key words into the emulated BIOS buffer and lets PollControlKeys, or a pacing wait that
// calls it, take them. Enter opens the Parameters dialog, which gets its input from the script
// text set beforehand; accepted values go to the global pacing and demo settings. Esc, or leaving
// the dialog without Ok, ends the program. HaltCode gives the exit code of such an end, or -1 when
// the call simply returns.
class ControlKeysTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    InstallParametersDialog();
  }
  // Enter waiting in the buffer and a script for the dialog it opens.
  void EnterWithScript(std::string_view text) {
    // The high byte is the scan code and the low byte the character: 1C and 0D for Enter.
    machine.bios().stuffKeyWord(0x1C0D);
    script.scriptMode = true;
    script.scriptText = text;
  }
};

TEST_F(ControlKeysTest, AnEmptyBufferLeavesEverythingAlone) {
  PatternScreen();
  const PlaneBytes before = Page0();
  EXPECT_EQ(HaltCode([] { PollControlKeys(); }), -1);
  EXPECT_TRUE(Page0() == before);
  EXPECT_EQ(out, "");
}

TEST_F(ControlKeysTest, OtherKeysAreTakenAndForgotten) {
  machine.bios().stuffKeyWord(0x1E61);
  // An arrow key: its character byte is 0, and only the scan code tells it apart.
  machine.bios().stuffKeyWord(0x4800);
  PollControlKeys();
  PollControlKeys();
  EXPECT_EQ(machine.bios().keysWaiting(), 0);
  // Mode 10h is the 640 by 350 graphics screen, so it is still open; after Esc the mode is the
  // text mode 3.
  EXPECT_EQ(machine.bios().videoMode(), 0x10);
}

TEST_F(ControlKeysTest, EscClosesGraphicsAndEndsWithZero) {
  machine.bios().stuffKeyWord(0x011B);
  EXPECT_EQ(HaltCode([] { PollControlKeys(); }), 0);
  EXPECT_EQ(machine.bios().videoMode(), 0x03);
  EXPECT_EQ(out, "");
}

TEST_F(ControlKeysTest, AcceptedValuesBecomeTheCursorStepAndTheDelays) {
  struct Case {
    const char* script;
    std::uint8_t startStep;
    std::uint16_t startDelay;
    std::uint8_t step;
    std::uint16_t delay, shortDelay;
  };
  // Typing replaces a field's old text, and Tab goes on to the delay and then to Ok. The step
  // keeps 8 bits (300 - 256 = 44) and is then raised to at least 2. shortDelay is a tenth of the
  // delay, rounded down: 999 gives 99, and 5 gives 0.
  const Case cases[] = {
      {"_1 _\r", 20, 1000, 2, 1000, 100},         // below 2: raised to 2
      {"_3 _0 _0 _\r", 20, 1000, 44, 1000, 100},  // the low 8 bits of 300
      {"_- _\r", 20, 1000, 20, 1000, 100},        // does not convert: the old value
      {"_- _\r", 1, 1000, 2, 1000, 100},          // ... raised to 2 if it was below
      {"_1 _e _\r", 20, 1000, 20, 1000, 100},     // a real is no integer either
      {"_\t _0 _\r", 20, 1000, 20, 0, 0},         // no pause at all
      {"_\t _2 _5 _0 _\r", 20, 1000, 20, 250, 25},
      {"_\t _\t _\r", 30, 999, 30, 999, 99},  // Enter on Ok keeps both, shortDelay anew
      {"_\t _x _5 _\r", 20, 1000, 20, 5, 0},  // x is not accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << int(c.startStep) << ", delay " << c.startDelay);
    pacing.cursorStep = c.startStep;
    demo.actionDelay = c.startDelay;
    // No case expects 7, so a shortDelay that was not worked out anew would show.
    demo.shortDelay = 7;
    demo.stepCount = 30;
    EnterWithScript(c.script);
    EXPECT_EQ(HaltCode([] { PollControlKeys(); }), -1);
    EXPECT_EQ(pacing.cursorStep, c.step);
    EXPECT_EQ(demo.actionDelay, c.delay);
    EXPECT_EQ(demo.shortDelay, c.shortDelay);
    EXPECT_EQ(demo.stepCount, 30) << "the dialog does not touch the glide steps";
  }
}

TEST_F(ControlKeysTest, CancelOrEscInTheDialogEndsTheDemonstration) {
  // Two Tabs reach Ok, so the third goes past it to Cancel. The script "_5" runs out before
  // anything is accepted, which counts as leaving too.
  for (const char* text : {"gb2 mb1", "_\x1b", "_5", "_\t _\t _\t _\r"}) {
    SCOPED_TRACE(text);
    // The pass before ended the program and closed graphics, so screen, state stack and widgets
    // are set up afresh.
    ResetGraph();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    InitGraphStateStack();
    ResetWidgetContext();
    pacing.cursorStep = 20;
    EnterWithScript(text);
    EXPECT_EQ(HaltCode([] { PollControlKeys(); }), 0);
    EXPECT_EQ(machine.bios().videoMode(), 0x03) << "graphics not closed";
    EXPECT_EQ(pacing.cursorStep, 20);
  }
}

TEST_F(ControlKeysTest, AnEmptyScriptAtThatMomentIsABadScript) {
  EnterWithScript("");
  EXPECT_EQ(HaltCode([] { PollControlKeys(); }), 0);
  EXPECT_EQ(out, "\a\a\a");
  // Unlike Esc, this end leaves the graphics mode on.
  EXPECT_EQ(machine.bios().videoMode(), 0x10);
}

TEST_F(ControlKeysTest, EveryPacingWaitPollsAndTheScreenComesBack) {
  PatternScreen();
  // A scene's pointer is on the screen when the wait comes.
  DrawSprite(300, 170);
  const PlaneBytes before = Page0();
  for (void (*wait)() : {&WaitAction, &WaitShort, &WaitLong}) {
    // Back to 20 in each pass, so that the 9 must come from the wait under test.
    pacing.cursorStep = 20;
    EnterWithScript("_9 _\r");
    wait();
    EXPECT_EQ(pacing.cursorStep, 9);
    EXPECT_TRUE(Page0() == before);
    EXPECT_TRUE(pointer.spriteShown);
    EXPECT_EQ(pointer.lastSpriteX, 300);
  }
}

TEST_F(ControlKeysTest, TheDialogLooksLikeADialog) {
  PaintScreen(1);
  // Must be set up before the poll: it takes the picture 2 seconds from now, while p3000 in the
  // script still holds the dialog open.
  FrameAt during(machine, machine.nowUs() + 2000000);
  pacing.cursorStep = 20;
  EnterWithScript("_1 _5 p3000 _\r");
  PollControlKeys();
  ASSERT_TRUE(during.taken);
  // Width 17 * 8 + 10 + 40 + 10 + 20 = 216, height 40 + 14 + 22 = 76, centred at (211, 126).
  EXPECT_EQ(during.At(211, 126 + 30), 3) << "body";
  EXPECT_EQ(during.At(211 + 3, 126 + 30), 15) << "frame";
  EXPECT_EQ(during.At(211 + 216 + 4, 126 + 40), 0) << "shadow";
  EXPECT_EQ(during.At(211 + 216 + 8, 126 + 40), 1) << "beyond the shadow";
  int title = 0;
  // The title is 88 pixels wide, 11 characters, and centred: (216 - 88) / 2 = 64. More than 60
  // yellow pixels show that text is there, not which text.
  for (int x = 211 + 64; x < 211 + 152; ++x)
    for (int y = 127; y <= 134; ++y) title += during.At(x, y) == 14;
  EXPECT_GT(title, 60);
  // With the variable set, the captured picture is also written as a binary PPM, three bytes a
  // pixel, red first.
  if (const char* path = std::getenv("QUINTOR_DIALOG_SCREENSHOT")) {
    std::ofstream ppm(path, std::ios::binary);
    ppm << "P6\n" << Frame::kWidth << " " << Frame::kHeight << "\n255\n";
    for (int y = 0; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) {
        const std::uint32_t rgb = during.frame.pixelRgb(x, y);
        const char bytes[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                               static_cast<char>(rgb)};
        ppm.write(bytes, 3);
      }
    }
  }
}

}  // namespace
