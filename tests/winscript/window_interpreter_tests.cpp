// Playing sections: one section per call, window blocks drawn and driven by their
// commands, and what each command does with its arguments.

#include "bios/bios.h"
#include "winscript/window_effects.h"
#include "winscript/window_image.h"
#include "winscript/window_interpreter.h"
#include "winscript_fixture.h"

namespace {

using Script = std::vector<std::string>;

// Drives window scripts by two routes and judges them by pixels, BIOS ticks and the shared
// windowScript state. Section tests write a script with OpenScript and play it with
// RunWindowSection; command tests draw one window with PrepareWindow and then feed single commands
// through TicksOf. Page 0 starts in colour 0, so a 9 found there is the body of a shown window.
// Within a command test the window keeps its state from one table row to the next, so the order of
// rows matters.
class WindowInterpreterTest : public WinScriptTest {
 protected:
  void SetUp() override {
    WinScriptTest::SetUp();
    Solid(0, 0);
  }
  // Runs one command on a window already on page 1, measured in BIOS ticks.
  std::uint32_t TicksOf(const std::string& command) {
    windowScript.commands.AddString(command);
    const std::uint32_t start = machine.bios().tickCount();
    RunWindowCommand();
    // The command must be taken off the list even when it is unknown or malformed; a leftover
    // would run in place of the next one.
    EXPECT_EQ(windowScript.commands.Count(), 0) << command;
    return machine.bios().tickCount() - start;
  }
  void PrepareWindow() {
    windowScript.textLines.AddString("abcdefghij");
    windowScript.winX = 80;
    windowScript.winY = 40;
    // This measures the window and draws it on page 1 only; page 0 changes when a command shows
    // it.
    DrawWindowImage();
  }
  std::size_t GraphStackDepth() { return graphState.graphStateStack.count; }
};

TEST_F(WindowInterpreterTest, EachCallPlaysOneSectionInFileOrder) {
  // The second block gives no position and the third only .x, yet they are looked for at row 40:
  // settings from an earlier block still hold, even across sections.
  OpenScript({"first section", "{", ".x 80", ".y 40", "One", "_show", "_hide", "}", "{", "Two",
              "_show", "}", ";", "{", ".x 400", "Three", "_show", "}", ";"});
  RunWindowSection();
  EXPECT_TRUE(windowScript.sectionDone);
  // "Two" stayed on the screen at (80, 40): a shown window is left as part of the picture.
  EXPECT_EQ(Pixel(80, 40), 9);
  // The first call stopped at ";", so the third window is not there yet.
  EXPECT_EQ(Pixel(400, 40), 0);
  RunWindowSection();
  EXPECT_EQ(Pixel(400, 40), 9);
  const auto after = Page(0);
  RunWindowSection();  // past the end of the file: nothing
  EXPECT_EQ(Page(0), after);
}

TEST_F(WindowInterpreterTest, WithoutAnOpenFileASectionShowsNothing) {
  const auto before = Page(0);
  RunWindowSection();
  EXPECT_TRUE(windowScript.sectionDone);
  EXPECT_EQ(Page(0), before);
}

TEST_F(WindowInterpreterTest, ABlockWithoutTextRunsNoCommands) {
  // Had the commands run, _break would have closed the file and thrown MachineHalt, so the open
  // file checked below proves they were skipped.
  OpenScript({"{", ".x 80", "_show", "_break", "}", ";"});
  RunWindowSection();
  EXPECT_EQ(Pixel(80, 0), 0);
  EXPECT_TRUE(windowScript.open);
}

TEST_F(WindowInterpreterTest, ASectionLeavesPageZeroDrawingAndTheCallersAttributes) {
  OpenScript({"{", "Text", "_zigzagshow", "_spiralhide", "}", ";"});
  // Colour and line style are set to values the window drawing does not leave behind by chance, so
  // finding them afterwards shows they were restored.
  SetColor(5);
  SetLineStyle(DottedLn, 0, ThickWidth);
  const std::size_t depth = GraphStackDepth();
  RunWindowSection();
  EXPECT_EQ(GraphStackDepth(), depth);
  EXPECT_EQ(GetColor(), 5);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.lineStyle, DottedLn);
  EXPECT_EQ(line.thickness, ThickWidth);
  EXPECT_FALSE(activePage.activePageFlag);
  PutPixel(600, 300, 13);  // drawing goes to page 0
  EXPECT_EQ(Pixel(600, 300, 0), 13);
}

TEST_F(WindowInterpreterTest, PausesWaitTheirMillisecondsOnTheTick) {
  struct Case {
    std::string command;
    std::uint32_t ticks;  // trunc(ms / 1000 * 18) ticks at waitFactor 1
  };
  // For 500 ms the sum is 0.5 * 18 = 9. A missing, unreadable or out-of-range number, such as -5
  // or 70000, gives no pause. _wait lasts as long as the longest pause: 65.535 * 18 = 1179.63, cut
  // to 1179.
  const Case cases[] = {
      {"_pause 500", 9},
      {"_PAUSE 500", 9},
      {"_pause   1000", 18},
      {"_pause 500 extra", 9},
      {"_pause", 0},
      {"_pause x", 0},
      {"_pause -5", 0},
      {"_pause 70000", 0},
      {"_wait", 1179},
      {"_unknown 500", 0},
      {"_", 0},
  };
  PrepareWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::uint32_t ticks = TicksOf(c.command);
    EXPECT_GE(ticks, c.ticks);
    // One tick more is allowed because a command can start part way through a tick.
    EXPECT_LE(ticks, c.ticks + 1);
  }
}

TEST_F(WindowInterpreterTest, SpaceCutsAWaitShort) {
  InstallKeyboardHook();
  PrepareWindow();
  // The key is queued before the wait starts, so the wait ends within a few ticks instead of 1179.
  machine.queueHostEvent({HostEvent::Kind::Key, {0x39, ' '}});
  EXPECT_LT(TicksOf("_wait"), 5u);
}

TEST_F(WindowInterpreterTest, EffectCommandsSetTheClickRangeFromTheirArguments) {
  struct Case {
    std::string command;
    int low, high;
    bool shownAfter;
  };
  // An effect command sets both limits, and each argument is read separately: "x 700" gives 0 and
  // 700, and 70000 is out of range and gives 0. Plain _show and _hide leave the range alone, even
  // with arguments, so the last rows still see 500 and 0.
  const Case cases[] = {
      {"_zigzagshow 300 400", 300, 400, true},
      {"_ZIGZAGHIDE 20", 20, 0, false},
      {"_spiralshow", 0, 0, true},
      {"_spiralhide x 700", 0, 700, false},
      {"_zigzagshow 500 70000", 500, 0, true},
      {"_hide", 500, 0, false},
      {"_show", 500, 0, true},
      {"_hide 1 2", 500, 0, false},
  };
  PrepareWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TicksOf(c.command);
    EXPECT_EQ(windowScript.soundLow, c.low);
    EXPECT_EQ(windowScript.soundHigh, c.high);
    EXPECT_EQ(windowScript.shown, c.shownAfter);
  }
}

TEST_F(WindowInterpreterTest, MoveNeedsXAndYAndDefaultsTheRest) {
  struct Case {
    std::string command;
    int x, y;
  };
  // Rows two and three lack a usable y, so the window stays where row one put it. Unreadable third
  // and fourth arguments do not stop a move.
  const Case cases[] = {
      {"_move 200 100", 200, 100}, {"_move 200", 200, 100},        {"_move 300 x", 200, 100},
      {"_move 40 60 x y", 40, 60}, {"_MOVE 120 20 4 10", 120, 20},
  };
  PrepareWindow();
  // The window must be visible first, because moving a hidden one leaves it hidden and the check
  // in the loop would fail.
  TicksOf("_show");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TicksOf(c.command);
    EXPECT_EQ(windowScript.winX, c.x);
    EXPECT_EQ(windowScript.winY, c.y);
    EXPECT_TRUE(windowScript.shown);
  }
  EXPECT_EQ(Pixel(120, 20), 9);
}

TEST_F(WindowInterpreterTest, BreakHidesTheWindowClosesTheFileAndEndsTheProgram) {
  // The _hide after _break is never reached, so it is _break itself that takes the window off the
  // screen.
  OpenScript({"{", ".x 80", "Text", "_show", "_break", "_hide", "}", ";"});
  const auto before = Page(0);
  try {
    RunWindowSection();
    // The end of the program arrives as a MachineHalt exception; a normal return means _break did
    // not end it.
    ADD_FAILURE() << "no halt";
  } catch (const MachineHalt& halt) {
    EXPECT_EQ(halt.code, 0);
  }
  EXPECT_FALSE(windowScript.open);
  EXPECT_FALSE(windowScript.shown);
  EXPECT_EQ(Page(0), before);
}

}  // namespace
