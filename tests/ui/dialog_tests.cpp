// Dialog boxes: layout and drawing, the run under a script and from the keyboard, every
// control key, clicks, the buttons' animation and keys, and the screen put back after.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "script/script_pointer.h"
#include "script/widget_test_fixture.h"
#include "speaker/speaker.h"
#include "types/cp866.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_run.h"
#include "ui/field_edit.h"

namespace {

// The test dialog, centred: title " Запись " (64 px), one field "Имя:" (32 px) with an
// 8-cell box, and the buttons "  Ok  " (Enter) and "Cancel" (Esc), 54 x 14 each, depth 3.
// Width 32 + 10 + 64 + 10 + 20 = 136, height 30 + 14 + 22 = 66; x = (639 - 136) div 2 =
// 251, y = (349 - 66) div 2 - 10 = 131. Gap (136 - 108 - 20) div 3 = 2: button 1 at
// x 251 + 2 + 10 - 3 = 260, button 2 at 260 + 54 + 2 = 316, both at y 131 + 30 + 11 - 3 =
// 169. The edit line: lineX 251 + 10 + 32 + 10 = 303, lineY 131 + 6 + 11 = 148, box from
// x 313 to 377.
constexpr int kPanelX = 251, kPanelY = 131, kPanelW = 136, kPanelH = 66;
constexpr int kButton1X = 260, kButton2X = 316, kButtonY = 169;
// Cell n of the value box starts at kBoxX + 8 * (n - 1), which the cursor and click checks below
// rely on.
constexpr int kBoxX = 313, kLineY = 148;

// A script with its control characters written out, for the traces.
std::string Shown(std::string_view text) {
  std::string s;
  for (char c : text) {
    // char may be signed. Without the cast the bytes from 128 up would be negative, pass as
    // control characters and be written as codes.
    if (static_cast<unsigned char>(c) < 32) {
      // The longest text is a backslash, x and two digits with the closing zero, 5 bytes.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
      s += code;
    } else {
      s += c;
    }
  }
  return s;
}

// Tests go through Build, DialogDraw and then a run, by script or by typed keys. DialogRun takes
// the dialog off the screen when it ends, but the field values and lastButton can still be read
// until DialogDone.
class DialogTest : public WidgetTest {
 protected:
  void Build(std::string_view value = "noname", std::uint8_t width = 8, std::uint8_t maxLen = 12,
             std::string_view footer = "") {
    // The position 200, 100 does not last: DialogDraw centres the panel, and
    // DrawSizesCentresAndSpreads expects 251, 131.
    DialogInit(dialog, 200, 100, 1, csPanel, " Запись "_cp, csPanelTitle, footer, csPanel);
    // The x of 0 is replaced when the dialog is laid out, while the y of 30 counts from the panel
    // and ends as 131 + 30 + 11 - 3 = 169.
    ButtonInit(ok, 0, 30, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
    ButtonInit(cancel, 0, 30, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, 3);
    DialogAddField(dialog, 10, 6, "Имя:"_cp, csPanelTitle, 10, value, csValue, false, anyChar,
                   width, maxLen);
    // The order of adding gives the numbers that gbN and lastButton use: 1 is Ok, 2 is Cancel.
    DialogAddButton(dialog, ok);
    DialogAddButton(dialog, cancel);
  }
  std::uint8_t RunScript(std::string_view text) {
    script.scriptMode = true;
    script.scriptText = text;
    // Zero is not a key that ends a dialog, so a run that failed to set the key would show up in
    // the caller's check.
    std::uint8_t key = 0;
    DialogRun(dialog, key);
    return key;
  }
  // Tests that build in a loop have already called these three, and some tests never set up the
  // buttons, so the Done calls have to accept an object that is finished or was never started.
  void TearDown() override {
    DialogDone(dialog);
    ButtonDone(ok);
    ButtonDone(cancel);
  }
  Dialog dialog;
  // The dialog works on these very objects, not on copies: after DialogDraw their x and y hold the
  // final places. They must stay alive as long as the dialog uses them.
  Button ok, cancel;
};

TEST_F(DialogTest, DrawSizesCentresAndSpreads) {
  PaintScreen(1);
  Build();
  DialogDraw(dialog);
  std::int16_t x, y, w, h;
  DialogRect(dialog, x, y, w, h);
  EXPECT_EQ(x, kPanelX);
  EXPECT_EQ(y, kPanelY);
  EXPECT_EQ(w, kPanelW);
  EXPECT_EQ(h, kPanelH);
  EXPECT_EQ(ok.x, kButton1X);
  EXPECT_EQ(cancel.x, kButton2X);
  EXPECT_EQ(ok.y, kButtonY);
  EXPECT_EQ(cancel.y, kButtonY);
  EXPECT_EQ(ok.width, 54);
  EXPECT_EQ(ok.height, 14);
  // 3 is the colour of the panel's body, on which the button stands.
  EXPECT_EQ(ok.backColor, 3);
  // Set while the dialog holds the copy of the screen under it; a finished run or DialogDone
  // clears the debt by putting the copy back.
  EXPECT_TRUE(dialog.saved);
}

TEST_F(DialogTest, PanelShadowFramesFieldAndButtonsInTheirColours) {
  PaintScreen(1);
  Build();
  DialogDraw(dialog);
  // 387 and 197. The shadow reaches 7 pixels further, to column 394 and row 204.
  const int right = kPanelX + kPanelW, bottom = kPanelY + kPanelH;
  struct Case {
    const char* what;
    int x, y, color;
  };
  // The last row fixes the drawing order. Button 1's face ends at 260 + 54 = 314 and its shadow at
  // 317, but button 2 starts at 316, so it must be drawn second to have its frame on top at 317.
  const Case cases[] = {
      {"body", kPanelX + 1, kPanelY + 40, 3},
      {"outer frame line at inset 3", kPanelX + 3, kPanelY + 40, 15},
      {"no line at inset 4", kPanelX + 4, kPanelY + 40, 3},
      {"inner frame line at inset 5", kPanelX + 5, kPanelY + 40, 15},
      {"right shadow", right + 7, kPanelY + 30, 0},
      {"bottom shadow", kPanelX + 30, bottom + 7, 0},
      {"shadow starts one pixel in", right + 7, kPanelY + 6, 1},
      {"beyond the shadow", right + 8, kPanelY + 30, 1},
      {"above the panel", kPanelX + 30, kPanelY - 1, 1},
      {"value box", kBoxX + 63, kLineY + 4, 7},
      {"button face frame", kButton1X + 1, kButtonY + 5, 0},
      {"button face", kButton1X + 2, kButtonY + 12, 15},
      {"button shadow", kButton1X + 54 + 1, kButtonY + 10, 8},
      {"no shadow above the face's right end", kButton1X + 54 + 1, kButtonY, 3},
      {"button 2 covers the end of button 1's shadow", kButton2X + 1, kButtonY + 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetPixel(c.x, c.y), c.color);
  }
  // Title text in yellow across the top edge, the value in black, the label in yellow.
  auto count = [](int x1, int y1, int x2, int y2, int color) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == color;
    return n;
  };
  // The title is centred: (136 - 64) div 2 = 36, so it takes 64 pixels from there, and the check
  // after this one finds no yellow to the left of it.
  EXPECT_GT(count(kPanelX + 36, kPanelY + 1, kPanelX + 100, kPanelY + 8, 14), 40);
  EXPECT_EQ(count(kPanelX, kPanelY + 1, kPanelX + 35, kPanelY + 8, 14), 0);
  // Six letters of noname at 8 pixels each, 0 to 47 from the box's edge.
  EXPECT_GT(count(kBoxX, kLineY + 1, kBoxX + 47, kLineY + 8, 0), 40);
  EXPECT_GT(count(kPanelX + 20, kLineY + 1, kPanelX + 51, kLineY + 8, 14), 20);
  EXPECT_GT(count(kButton1X + 3, kButtonY + 3, kButton1X + 51, kButtonY + 11, 0), 20);
}

TEST_F(DialogTest, FooterSitsOnTheBottomEdge) {
  PaintScreen(1);
  DialogInit(dialog, 0, 0, 0, csPanel, "", csPanelTitle, "F1", csValue);
  // With a width and a length of 0 the field is a label without a value box, so the 12 letters
  // alone set the panel's width: 96 + 40 = 136.
  DialogAddField(dialog, 10, 6, "abcdefghijkl", csPanel, 10, "", csValue, true, anyChar, 0, 0);
  DialogDraw(dialog);
  std::int16_t x, y, w, h;
  DialogRect(dialog, x, y, w, h);
  EXPECT_EQ(w, 96 + 10 + 10 + 20);         // label, field x, text inset, margins
  EXPECT_EQ(GetPixel(x + 4, y + 20), 15);  // style 0: one line at inset 4
  EXPECT_EQ(GetPixel(x + 3, y + 20), 3);
  // ink counts the black of the letters and bar the light grey behind them, so the footer must
  // have both its text and its own background.
  int ink = 0, bar = 0;
  for (int yy = y + h - 8; yy <= y + h; ++yy) {
    for (int xx = x + w / 2 - 8; xx <= x + w / 2 + 8; ++xx) {
      ink += GetPixel(xx, yy) == 0;
      bar += GetPixel(xx, yy) == 7;
    }
  }
  EXPECT_GT(ink, 10);
  EXPECT_GT(bar, 40);
  // The row just above the bar still has the body colour, so the footer is not taller than its
  // text.
  EXPECT_EQ(GetPixel(x + w / 2, y + h - 9), 3);
}

TEST_F(DialogTest, TheLectureScriptTypesKadr1AndClicksTheDefaultButton) {
  PatternScreen();
  const PlaneBytes before = Page0();
  Build();
  DialogDraw(dialog);
  // Must be set before the run, because RunScript returns after the dialog has gone. Five keys at
  // 300 milliseconds take about 1.5 seconds and the pause holds the dialog for 4 more, so the
  // third second falls well inside it.
  FrameAt during(machine, machine.nowUs() + 3000000);  // inside the four-second pause
  // The click needs no move before it, since the pointer starts on the centre of button 1. It
  // stuffs Enter, and that key ends the run with 13.
  EXPECT_EQ(RunScript("d300 _k _a _d _r _1 p4000 mb1"), 13);
  EXPECT_EQ(DialogFieldValue(dialog, 1).str(), "KADR1");
  EXPECT_EQ(dialog.lastButton, 1);
  EXPECT_EQ(script.scriptPause, 300);
  EXPECT_TRUE(script.scriptText.empty());
  // The saved copy has been used up, so the DialogDone in TearDown must not paint it a second
  // time.
  EXPECT_FALSE(dialog.saved);
  EXPECT_FALSE(pointer.spriteShown);
  EXPECT_TRUE(Page0() == before) << "the background is not back pixel for pixel";

  // Without a captured frame the checks after this would read nothing useful.
  ASSERT_TRUE(during.taken);
  EXPECT_EQ(during.At(kPanelX + 1, kPanelY + 40), 3);
  int ink = 0;
  for (int y = kLineY + 1; y <= kLineY + 8; ++y)
    for (int x = kBoxX; x < kBoxX + 40; ++x) ink += during.At(x, y) == 0;
  EXPECT_GT(ink, 30) << "KADR1 is not in the box";
  // The cursor mark under cell 6, in XOR over the panel colour.
  EXPECT_EQ(during.At(kBoxX + 8 * 5 + 4, kLineY + 9), 3 ^ 15);
  EXPECT_EQ(during.At(kBoxX + 8 * 5 + 4, kLineY + 10), 3 ^ 15);
  // The mark is two rows high, so the third row under the text is plain panel again.
  EXPECT_EQ(during.At(kBoxX + 8 * 5 + 4, kLineY + 11), 3);
  EXPECT_EQ(during.At(kBoxX + 8 * 3, kLineY + 9), 3);
  // The scripted pointer sits on the centre of button 1: its tip is black.
  EXPECT_EQ(during.At(kButton1X + 27, kButtonY + 7), 0);
}

TEST_F(DialogTest, ScriptedRunsEndWithTheirKeys) {
  struct Case {
    const char* script;
    int key;
    const char* value;
    int lastButton;
  };
  // The clicks on the line start from the centre of button 1, (287, 176). m44,-25 leads to (331,
  // 151), and (331 - 313) div 8 = 2 means cell 3. Backspace there removes the o of noname and Z
  // goes in its place: nZname. The field takes the edited text only when the run ends with 13;
  // every run that ends with 27 leaves noname.
  const Case cases[] = {
      {"_x _\r", 13, "X", 0},   // a fresh line: the first character replaces it
      {"_x", 27, "noname", 0},  // used up: Esc, the values stay
      {"_x _\x1b", 27, "noname", 0},
      {"gb2 mb1", 27, "noname", 2},         // Cancel stuffs Esc
      {"_a _\t _\r", 13, "A", 1},           // Enter on the focused Ok button
      {"_a _\t _\t _\r", 27, "noname", 2},  // Enter on Cancel animates it, then its Esc ends
      {"_\x0f _\r", 27, "noname", 2},       // Ctrl+O goes back from the line to the last button
      {"_\t _\t _\t _b _\r", 13, "B", 0},   // Tab comes round to the line, fresh again
      {"m0,-200 mb1", 27, "noname", 0},     // a click outside the panel
      {"mb2", 27, "noname", 0},             // the right button anywhere
      {"mb _q", 27, "noname", 0},           // button 0 does nothing; q is typed, then the end
      {"m44,-25 mb1 _z _\r", 13, "Z", 0},   // a click keeps the line fresh
      {"m44,-25 mb1 _\b _z _\r", 13, "nZname", 0},  // a click on cell 3 puts the cursor there
      {"gb2 ms gb1 mr mb1", 27, "noname", 2},
      {"kd ku c _\r", 13, "noname", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("script \"" + Shown(c.script) + "\"");
    PaintScreen(1);
    Build();
    DialogDraw(dialog);
    EXPECT_EQ(RunScript(c.script), c.key);
    EXPECT_EQ(DialogFieldValue(dialog, 1).str(), c.value);
    EXPECT_EQ(dialog.lastButton, c.lastButton);
    EXPECT_FALSE(pointer.spriteShown);
    // Buttons answer by stuffing keys, and the run has to read each of them. One left over would
    // go to whatever reads the keyboard next.
    EXPECT_EQ(machine.bios().keysWaiting(), 0);
    // The next round sets up the same three objects again, so this one has to be finished with
    // first.
    DialogDone(dialog);
    ButtonDone(ok);
    ButtonDone(cancel);
  }
}

TEST_F(DialogTest, BadScriptsInADialogEndTheProgram) {
  // An empty script, a third button where there are two, a button token without a number, and an
  // unknown token.
  for (const char* text : {"", "gb3", "gb", "x1"}) {
    SCOPED_TRACE(std::string("script \"") + text + "\"");
    out.clear();
    Build();
    DialogDraw(dialog);
    EXPECT_EQ(HaltCode([&] { RunScript(text); }), 0);
    EXPECT_EQ(out, "\a\a\a");
    // The program halts without going back to text: the mode is still the 640 x 350 graphics mode.
    EXPECT_EQ(machine.bios().videoMode(), 0x10);
    // The halt skipped the normal way out of the dialog, so the contexts and graph states it had
    // entered are dropped before DialogDone and the next round draw anything.
    ResetWidgetContext();
    InitGraphStateStack();
    DialogDone(dialog);
    ButtonDone(ok);
    ButtonDone(cancel);
  }
}

TEST_F(DialogTest, DoneWithoutARunPutsTheBackgroundBack) {
  PatternScreen();
  const PlaneBytes before = Page0();
  Build();
  DialogDraw(dialog);
  // Makes sure that the dialog did change the screen, so that the comparison after DialogDone
  // means something.
  EXPECT_FALSE(Page0() == before);
  DialogDone(dialog);
  EXPECT_TRUE(Page0() == before);
  EXPECT_EQ(dialog.items.Count(), 0);
  EXPECT_EQ(dialog.buttons.Count(), 0);
}

TEST_F(DialogTest, AddFieldCutsTheValueAndTheWidthToMaxLen) {
  // Eight letters and ten cells against a maxLen of 4: both are cut to 4, as a window wider than
  // the longest text would have cells that cannot be filled.
  Build("abcdefgh", 10, 4);
  const DialogField f = DialogFieldAt(dialog, 1);
  EXPECT_EQ(f.value.str(), "abcd");
  EXPECT_EQ(f.width, 4);
  // Fields are numbered from 1. A number past the last field, and 0, give an empty text instead of
  // an error.
  EXPECT_EQ(DialogFieldValue(dialog, 2).str(), "");
  EXPECT_EQ(DialogFieldValue(dialog, 0).str(), "");
}

TEST_F(DialogTest, ADialogWithoutFieldsStartsOnItsFirstButton) {
  DialogInit(dialog, 0, 0, 1, csPanel, " ? ", csPanelTitle, "", csPanel);
  ButtonInit(ok, 0, 30, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
  ButtonInit(cancel, 0, 30, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, 3);
  DialogAddButton(dialog, ok);
  DialogAddButton(dialog, cancel);
  DialogDraw(dialog);
  EXPECT_EQ(RunScript("_\t _\t _\t _\r"), 27);  // button 1, 2, 1, 2: Cancel
  // lastButton names the button that was pressed, even when the key came from the keyboard and not
  // from a click.
  EXPECT_EQ(dialog.lastButton, 2);
}

// --- the keyboard, without a script ---

struct Stroke {
  // The two halves of a BIOS key word. Cursor keys and other keys without a character have ch 0,
  // so they can be told apart by scan alone.
  std::uint8_t scan, ch;
};
// Tab and Shift+Tab share scan code 0x0F and differ in the character, 9 against 0.
constexpr Stroke kLeft{0x4B, 0}, kRight{0x4D, 0}, kHome{0x47, 0}, kEnd{0x4F, 0}, kDel{0x53, 0},
    kIns{0x52, 0}, kUp{0x48, 0}, kDown{0x50, 0}, kShiftTab{0x0F, 0}, kBackspace{0x0E, 8},
    kEnter{0x1C, 13}, kEsc{0x01, 27}, kTab{0x0F, 9}, kCtrlY{0x15, 25}, kCtrlN{0x31, 14};
Stroke Ch(char c) {
  // Every character gets the same scan code, so these tests also rely on the line going by the
  // character when there is one.
  return {0x10, static_cast<std::uint8_t>(c)};
}

TEST_F(DialogTest, KeysEditTheLine) {
  struct Case {
    const char* what;
    const char* value;
    std::uint8_t width, maxLen;
    std::vector<Stroke> keys;
    int key;
    const char* result;
  };
  // Two rows depend on the cursor stopping at maxLen. With abc and a limit of 4, d fills the line,
  // and e then goes in at position 4 and pushes d out: abce. In the scrolling row the limit is 15,
  // so k at the end and 0 at the start both fit, 12 characters in a window of 5. Leaving the line
  // and coming back makes it fresh, which is why Z replaces the whole text there.
  const Case cases[] = {
      {"typing after a cursor key inserts",
       "noname",
       8,
       12,
       {kRight, Ch('X'), kEnter},
       13,
       "nXoname"},
      {"End goes after the text", "noname", 8, 12, {kEnd, Ch('S'), kEnter}, 13, "nonameS"},
      {"Del on a fresh line clears it", "noname", 8, 12, {kDel, kEnter}, 13, ""},
      {"Del after a move deletes one", "noname", 8, 12, {kRight, kDel, kEnter}, 13, "nname"},
      {"Backspace", "noname", 8, 12, {kRight, kRight, kBackspace, kEnter}, 13, "nname"},
      {"Backspace at the start", "noname", 8, 12, {kHome, kBackspace, kEnter}, 13, "noname"},
      {"Ins switches to overwrite",
       "noname",
       8,
       12,
       {kIns, kRight, Ch('X'), Ch('Y'), kEnter},
       13,
       "nXYame"},
      {"Ctrl+Y clears, Ctrl+N brings it back",
       "noname",
       8,
       12,
       {kCtrlY, kCtrlN, kEnter},
       13,
       "noname"},
      {"Ctrl+Y clears", "noname", 8, 12, {kCtrlY, kEnter}, 13, ""},
      {"typing is cut at maxLen", "abc", 8, 4, {kEnd, Ch('d'), Ch('e'), kEnter}, 13, "abce"},
      {"blanks inside stay, trailing ones go",
       "ab",
       8,
       12,
       {kEnd, kRight, kRight, Ch('c'), Ch(' '), kEnter},
       13,
       "ab  c"},
      {"Esc keeps the old value", "noname", 8, 12, {Ch('X'), kEsc}, 27, "noname"},
      {"Up from the line is the last button",
       "noname",
       8,
       12,
       {Ch('X'), kUp, kEnter},
       27,
       "noname"},
      {"Down from the line is Ok", "noname", 8, 12, {Ch('X'), kDown, kEnter}, 13, "X"},
      {"Shift+Tab is Up", "noname", 8, 12, {kShiftTab, kEnter}, 27, "noname"},
      {"Tab and back: fresh again",
       "noname",
       8,
       12,
       {kRight, kTab, kShiftTab, Ch('Z'), kEnter},
       13,
       "Z"},
      {"an edit key on a button does nothing",
       "noname",
       8,
       12,
       {kTab, kDel, kBackspace, Ch('Q'), kUp, kEnter},
       13,
       "noname"},
      {"a long text scrolls at the window's end",
       "abcdefghij",
       5,
       15,
       {kEnd, Ch('k'), kHome, Ch('0'), kEnter},
       13,
       "0abcdefghijk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaintScreen(1);
    Build(c.value, c.width, c.maxLen);
    DialogDraw(dialog);
    // With script mode off, DialogRun takes its keys from the BIOS keyboard buffer.
    script.scriptMode = false;
    // The keys are queued ahead because DialogRun does not return before the dialog closes. Each
    // list must therefore end with Enter or Esc.
    for (const Stroke& s : c.keys) Type(s.scan, s.ch);
    std::uint8_t key = 0;
    DialogRun(dialog, key);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(DialogFieldValue(dialog, 1).str(), c.result);
    DialogDone(dialog);
    ButtonDone(ok);
    ButtonDone(cancel);
  }
}

TEST_F(DialogTest, ReadOnlyLinesIgnoreEverythingThatWouldChangeThem) {
  DialogInit(dialog, 0, 0, 1, csPanel, " ? ", csPanelTitle, "", csPanel);
  // The argument true makes the line read-only; Build passes false in that place.
  DialogAddField(dialog, 10, 6, "A:", csPanelTitle, 10, "fixed", csValue, true, anyChar, 8, 12);
  DialogDraw(dialog);
  // The order covers both states of the line: x and Del come while it is fresh, when they would
  // replace or clear the text, and Backspace follows a cursor key, when it would delete one
  // character. Enter still ends the run.
  for (const Stroke& s : {Ch('x'), kDel, kRight, kBackspace, kCtrlY, kEnter}) Type(s.scan, s.ch);
  std::uint8_t key = 0;
  DialogRun(dialog, key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(DialogFieldValue(dialog, 1).str(), "fixed");
}

TEST_F(DialogTest, TheFocusMarkOutlinesAFocusedButton) {
  PaintScreen(1);
  Build();
  DialogDraw(dialog);
  // Two seconds in, the script is waiting in its three-second pause with the focus on button 1.
  FrameAt during(machine, machine.nowUs() + 2000000);
  RunScript("_\t p3000");
  ASSERT_TRUE(during.taken);
  // The outline inverts what is under it, so white turns to 0. A corner drawn by both of its sides
  // would be inverted twice and stay white, and this pixel would show that.
  EXPECT_EQ(during.At(kButton1X, kButtonY), 15 ^ 15);  // top-left corner, inverted once
  // The outline includes column x + 54 and row y + 14.
  EXPECT_EQ(during.At(kButton1X + 54, kButtonY + 14), 15 ^ 15);
  EXPECT_EQ(during.At(kButton1X, kButtonY + 7), 15 ^ 15);
  EXPECT_EQ(during.At(kButton1X + 2, kButtonY + 7), 15);  // the face inside is untouched
  EXPECT_EQ(during.At(kBoxX + 4, kLineY + 9), 3);         // no mark under the line any more
}

// --- buttons ---

class ButtonTest : public WidgetTest {
 protected:
  // Gives back what ButtonDraw allocated, such as the copy of the background.
  void TearDown() override { ButtonDone(button); }
  Button button;
};

// Keeps the frequencies in the order they arrive and ignores the times. A frequency of 0 means
// that the speaker was switched off.
struct ToneLog : AudioSink {
  void tone(std::uint64_t, double hz) override { tones.push_back(hz); }
  std::vector<double> tones;
};

TEST_F(ButtonTest, PressSinksTheFaceClicksAndStuffsItsKeysReleaseBringsItBack) {
  PaintScreen(3);
  // Two key words: the first goes into the keyboard buffer when the button is pressed, the second
  // when it is released. The count of one key after the presses, and the two reads at the end,
  // show this.
  ButtonInit(button, 100, 100, "  Ok  ", csButton, csButton, kEnterKeyWord, 0x3920, nullptr, 3);
  ButtonDraw(button);
  const PlaneBytes drawn = Page0();
  ToneLog log;
  machine.speaker().addSink(&log);
  ButtonPress(button);
  EXPECT_TRUE(button.pressed);
  EXPECT_EQ(GetPixel(100, 100), 3) << "the face left its place";
  // The face has moved by the depth, 3 pixels right and down, so its corner now lies at 103, 103.
  EXPECT_EQ(GetPixel(103, 103), 15);
  EXPECT_EQ(GetPixel(100 + 54 + 3, 110), 15) << "no shadow while pressed";
  EXPECT_EQ(machine.bios().peekKeyWord(), kEnterKeyWord);
  ButtonPress(button);  // already down: nothing
  // A second press while the button is down must not stuff Enter again.
  EXPECT_EQ(machine.bios().keysWaiting(), 1);
  ButtonRelease(button);
  // log is a local object, so the speaker must let go of it before the test returns.
  machine.speaker().removeSink(&log);
  EXPECT_FALSE(button.pressed);
  EXPECT_TRUE(Page0() == drawn) << "the released button differs from the drawn one";
  EXPECT_EQ(machine.bios().readKeyWord(), kEnterKeyWord);
  EXPECT_EQ(machine.bios().readKeyWord(), 0x3920);
  std::vector<double> sounding;
  for (double hz : log.tones)
    if (hz != 0) sounding.push_back(hz);
  // Three tones belong to the press, in the 500s, and four to the release, from 250 up. The zeros
  // between them were filtered out above.
  ASSERT_EQ(sounding.size(), 3u + 4u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sounding[i] >= 499 && sounding[i] < 600) << sounding[i];
  for (int i = 3; i < 7; ++i) EXPECT_TRUE(sounding[i] >= 249 && sounding[i] < 350) << sounding[i];
  // The last tone has to be switched off, or the speaker would go on sounding after the click.
  EXPECT_EQ(machine.speaker().soundingHz(), 0);
}

TEST_F(ButtonTest, WithoutABackgroundCopyTheButtonDoesNotMove) {
  // The region takes its 584 bytes; half of the rest is below the 580-byte copy.
  ResetHeap(1400);
  PaintScreen(3);
  ButtonInit(button, 100, 100, "  Ok  ", csButton, csButton, kEnterKeyWord, 0, nullptr, 3);
  ButtonDraw(button);
  EXPECT_EQ(button.backCopy, nullptr);
  const PlaneBytes drawn = Page0();
  // Without the copy the press could not put back what the moved face uncovers, so it does nothing
  // at all: no shift and no key, as the checks after it show.
  ButtonPress(button);
  ButtonRelease(button);
  EXPECT_FALSE(button.pressed);
  EXPECT_EQ(machine.bios().keysWaiting(), 0);
  EXPECT_TRUE(Page0() == drawn);
}

TEST_F(ButtonTest, SizesAndHits) {
  // An image starts with its width and height as two words, low byte first: 19 and 9. No pixels
  // follow, so this button may be measured but not drawn.
  const std::uint8_t image[] = {19, 0, 9, 0};
  ButtonInit(button, 10, 20, "", csButton, csButton, 0, 0, image, 2);
  EXPECT_EQ(button.width, 19);
  EXPECT_EQ(button.height, 9);
  SetTextStyle(SmallFont, HorizDir, 4);  // captions are measured in the default font anyway
  ButtonInit(button, 10, 20, "Cancel", csButton, csButton, 0, 0, nullptr, 2);
  // Six characters of 8 pixels and 6 of padding make 54, and one text row of 8 with 6 makes 14.
  EXPECT_EQ(button.width, 54);
  EXPECT_EQ(button.height, 14);
  EXPECT_EQ(button.padX, 6);
  EXPECT_EQ(button.pressDelay, 1);
  EXPECT_TRUE(button.clickSound);
  struct Case {
    int x, y;
    bool hit;
  };
  // The button is at (10, 20) and its depth is 2. Hits run from x 11 to 65 and from y 21 to 35:
  // the left column and top row miss, while one column and one row past 10 + 54 = 64 and 20 + 14 =
  // 34 still count.
  for (const Case& c : {Case{11, 21, true}, Case{10, 25, false}, Case{65, 35, true},
                        Case{66, 30, false}, Case{30, 36, false}, Case{30, 20, false}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(ButtonHit(button, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
              c.hit);
  }
}

// --- the line editor on its own ---

TEST(LineEditTest, CursorAndScrollFollowTheKeys) {
  struct Case {
    const char* what;
    const char* text;
    // cursor is a cell of the window and scroll the first character shown, both counted from 1, so
    // the cursor stands on character scroll + cursor - 1.
    int width, maxLen, cursor, scroll;
    std::vector<int> keys;
    const char* result;
    int endCursor, endScroll;
  };
  // End in the long text gives cell 5 with scroll 7, character 11, just after the ten letters. Del
  // at cell 2 with scroll 2 takes character 3, the c. Right at cell 5 with scroll 6 is already on
  // character 10, which is maxLen, so it stays.
  const Case cases[] = {
      {"Right inside the window", "abcdef", 5, 10, 1, 1, {kKeyRight, kKeyRight}, "abcdef", 3, 1},
      {"Right at the window's end scrolls", "abcdef", 5, 10, 5, 1, {kKeyRight}, "abcdef", 5, 2},
      {"Right stops at maxLen", "abcdef", 5, 10, 5, 6, {kKeyRight}, "abcdef", 5, 6},
      {"Left at the first cell scrolls back", "abcdef", 5, 10, 1, 3, {kKeyLeft}, "abcdef", 1, 2},
      {"Left at the very start", "abcdef", 5, 10, 1, 1, {kKeyLeft}, "abcdef", 1, 1},
      {"End inside the window", "abc", 5, 10, 1, 1, {kKeyEnd}, "abc", 4, 1},
      {"End of a long text", "abcdefghij", 5, 15, 1, 1, {kKeyEnd}, "abcdefghij", 5, 7},
      {"End of an empty text", "", 5, 15, 3, 2, {kKeyEnd}, "", 1, 1},
      {"Home", "abcdefghij", 5, 15, 4, 3, {kKeyHome}, "abcdefghij", 1, 1},
      {"Backspace at the first cell scrolls",
       "abcdefghij",
       5,
       15,
       1,
       3,
       {kKeyBackspace},
       "acdefghij",
       1,
       2},
      {"Del under the cursor", "abcdef", 5, 10, 2, 2, {kKeyDel}, "abdef", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldEditState line{};
    line.text = c.text;
    line.width = static_cast<std::uint8_t>(c.width);
    line.maxLen = static_cast<std::uint8_t>(c.maxLen);
    line.allowed = anyChar;
    LineEdit edit;
    LoadWorkingText(edit, line);
    // The position has to be set after LoadWorkingText, which prepares the whole edit state from
    // the line.
    edit.cursor = c.cursor;
    edit.scroll = c.scroll;
    // On a fresh line Del would clear everything instead of taking one character.
    edit.fresh = false;
    for (int key : c.keys) EditLineKey(edit, line, key);
    // The working text can hold blanks after its last character, so it is compared in the trimmed
    // form that a field would get.
    EXPECT_EQ(TrimmedText(edit.text).str(), c.result);
    EXPECT_EQ(edit.cursor, c.endCursor);
    EXPECT_EQ(edit.scroll, c.endScroll);
  }
}

TEST(LineEditTest, TypingKeepsToTheAllowedCharacters) {
  FieldEditState line{};
  line.text = "12";
  line.width = 5;
  line.maxLen = 20;
  line.allowed = realChars;
  LineEdit edit;
  LoadWorkingText(edit, line);
  // The line is still fresh, so the typed text replaces 12 rather than joining it. The letters a
  // and b are not among the characters of a real number and are dropped; the rest stays in order.
  for (char c : std::string("a3-e.Eb")) TypeIntoLine(edit, line, static_cast<std::uint8_t>(c));
  EXPECT_EQ(TrimmedText(edit.text).str(), "3-e.E");
  // The sets are indexed by CP866 byte. д lies above 127, so it has to be made unsigned before the
  // lookup.
  EXPECT_TRUE(yesNoChars.contains(static_cast<std::uint8_t>("д"_cp.view()[0])));
  EXPECT_FALSE(yesNoChars.contains('a'));
  // Whole numbers may have a sign but no decimal point.
  EXPECT_TRUE(digitChars.contains('+'));
  EXPECT_FALSE(digitChars.contains('.'));
}

}  // namespace
