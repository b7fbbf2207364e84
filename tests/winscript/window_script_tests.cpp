// The window-script object: opening the file, the style keywords and slots, and the
// parser that reads one window block at a time from the masked item file.

#include <functional>
#include <string>
#include <vector>

#include "types/cp866.h"
#include "winscript/window_words.h"
#include "winscript_fixture.h"

namespace {

using Script = std::vector<std::string>;

// StrList counts from 1, so the loop runs from 1 up to and including Count(); an empty list gives
// an empty vector.
std::vector<std::string> Lines(const StrList& list) {
  std::vector<std::string> lines;
  for (std::int16_t i = 1; i <= list.Count(); ++i) lines.push_back(list.GetString(i).str());
  return lines;
}

// Every field a style slot holds, for comparing whole styles.
std::vector<double> StyleFields(const WindowStyle& s) {
  // The order only has to match between two calls, but the count matters: the unused-slot test
  // compares against 17 zeros, so a field added here changes that number too. Position and click
  // range are left out because they are not part of a style.
  return {double(s.shadowDx),
          double(s.shadowDy),
          s.xSize,
          s.ySize,
          double(s.textShadowColor),
          double(s.shadowColor),
          double(s.backColor),
          double(s.textColor),
          double(s.frameColor),
          double(s.frameStyle),
          double(s.lineGap),
          double(s.marginLeft),
          double(s.marginRight),
          double(s.marginTop),
          double(s.marginBottom),
          double(s.centered),
          double(s.textShadow)};
}

using WindowScriptKeywordTest = WinScriptTest;

// Rows with a refused value expect the reset value, for example 9 for the back colour, 10 for the
// right margin and 1.2 for the x size.
TEST_F(WindowScriptKeywordTest, EachKeywordSetsItsFieldAndIgnoresValuesThatDoNotConvert) {
  struct Case {
    std::string item;
    // A function rather than a member pointer, so that one row can combine two fields, as the
    // .wshadow rows do.
    std::function<double(const WindowScript&)> field;
    double expected;
  };
  auto winX = [](const WindowScript& w) { return double(w.winX); };
  auto right = [](const WindowScript& w) { return double(w.marginRight); };
  auto back = [](const WindowScript& w) { return double(w.backColor); };
  auto centered = [](const WindowScript& w) { return double(w.centered); };
  // 40000 must leave 0 and not wrap to a 16-bit -25536, while -40 is accepted. The right margin
  // answers to the spelling .rigth, so .right 20 leaves 10. In the .wshadow maybe row, 805 is 8 *
  // 100 + 5, which shows both shadow offsets unchanged in one number.
  const Case cases[] = {
      {".x 100", winX, 100},
      {".X -40", winX, -40},
      {".x 40000", winX, 0},
      {".x", winX, 0},
      {".y 60", [](const WindowScript& w) { return double(w.winY); }, 60},
      {".xsize 2.5", [](const WindowScript& w) { return w.xSize; }, 2.5},
      {".ysize 8e-1", [](const WindowScript& w) { return w.ySize; }, 0.8},
      {".xsize 1,5", [](const WindowScript& w) { return w.xSize; }, 1.2},
      {".BKCOLOR 4", back, 4},
      {".bkcolor   4  ", back, 4},
      {".bkcolor \t4\r", back, 4},
      {".bkcolor 300", back, 9},
      {".bkcolor x", back, 9},
      {".txtcolor 15", [](const WindowScript& w) { return double(w.textColor); }, 15},
      {".framecolor 3", [](const WindowScript& w) { return double(w.frameColor); }, 3},
      {".verttab 2", [](const WindowScript& w) { return double(w.lineGap); }, 2},
      {".left 20", [](const WindowScript& w) { return double(w.marginLeft); }, 20},
      {".rigth 20", right, 20},
      {".right 20", right, 10},
      {".top 7", [](const WindowScript& w) { return double(w.marginTop); }, 7},
      {".bottom 8", [](const WindowScript& w) { return double(w.marginBottom); }, 8},
      {".wshadowcolor 6", [](const WindowScript& w) { return double(w.shadowColor); }, 6},
      {".tshadowcolor 5", [](const WindowScript& w) { return double(w.textShadowColor); }, 5},
      {".frame 3", [](const WindowScript& w) { return double(w.frameStyle); }, 3},
      {".center off", centered, 0},
      {".CENTER OFF", centered, 0},
      {".center yes", centered, 1},
      {".tshadow off", [](const WindowScript& w) { return double(w.textShadow); }, 0},
      {".wshadow off", [](const WindowScript& w) { return double(w.shadowDx + w.shadowDy); }, 0},
      {".wshadow maybe",
       [](const WindowScript& w) { return double(w.shadowDx * 100 + w.shadowDy); }, 805},
      {std::string(".ФОН 4"_cp), back, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Without a reset before each row, a value set by an earlier row would remain and the rows
    // expecting reset values would fail.
    ResetWindowScript();
    ApplyStyleKeyword(c.item);
    EXPECT_DOUBLE_EQ(c.field(windowScript), c.expected);
  }
}

// Switching off zeroes both offsets, so the 8 and 5 checked here must have been written by ON,
// which also shows that the argument's case is ignored.
TEST_F(WindowScriptKeywordTest, WShadowOnBringsBackTheStandardOffset) {
  ApplyStyleKeyword(".wshadow off");
  ApplyStyleKeyword(".wshadow ON");
  EXPECT_EQ(windowScript.shadowDx, 8);
  EXPECT_EQ(windowScript.shadowDy, 5);
}

TEST_F(WindowScriptKeywordTest, ASavedSlotBringsBackEverySetting) {
  // Sixteen keywords cover all 17 fields of StyleFields, since .wshadow sets both shadow offsets.
  for (const char* item :
       {".xsize 2", ".ysize 3", ".bkcolor 1", ".txtcolor 2", ".framecolor 3", ".wshadowcolor 4",
        ".tshadowcolor 5", ".frame 2", ".verttab 9", ".left 1", ".rigth 2", ".top 3", ".bottom 4",
        ".center off", ".tshadow off", ".wshadow off"})
    ApplyStyleKeyword(item);
  // The values are copied out now because the next keywords overwrite the live style.
  const std::vector<double> saved = StyleFields(windowScript);
  // Words after the slot number are ignored, so this still saves to slot 2.
  ApplyStyleKeyword(".save 2 and a comment");
  ApplyStyleKeyword(".default");
  // Proves that .default really replaced the style; otherwise the comparison after .restore could
  // pass without the slot being read.
  EXPECT_EQ(StyleFields(windowScript), StyleFields(kResetWindowStyle));
  ApplyStyleKeyword(".restore 2");
  EXPECT_EQ(StyleFields(windowScript), saved);
}

// Restoring a slot that was not saved copies its zeros into the live style; it does not fall back
// to the reset style.
TEST_F(WindowScriptKeywordTest, AnUnusedSlotIsAllZeroAndSlotFourDoesNotExist) {
  ApplyStyleKeyword(".restore 1");
  EXPECT_EQ(StyleFields(windowScript), std::vector<double>(17, 0.0));
  // The .restore above left the live style all zero, so it is reset before the out-of-range slots
  // are tried.
  ResetWindowScript();
  ApplyStyleKeyword(".save 4");
  ApplyStyleKeyword(".restore 0");
  EXPECT_EQ(StyleFields(windowScript), StyleFields(kResetWindowStyle));
  // An out-of-range .save must not spill into a real slot either, so each one is checked for
  // zeros.
  for (const WindowStyle& slot : styleSlots)
    EXPECT_EQ(StyleFields(slot), std::vector<double>(17, 0.0));
}

// .default rewrites the style fields only. Position and click range live outside the style, so the
// values set beforehand must survive it.
TEST_F(WindowScriptKeywordTest, DefaultLeavesThePositionAndTheClickRange) {
  ApplyStyleKeyword(".x 200");
  ApplyStyleKeyword(".y 70");
  ApplyStyleKeyword(".bkcolor 2");
  windowScript.soundLow = 300;
  windowScript.soundHigh = 500;
  ApplyStyleKeyword(".DEFAULT");
  EXPECT_EQ(windowScript.backColor, 9);
  EXPECT_EQ(windowScript.winX, 200);
  EXPECT_EQ(windowScript.winY, 70);
  EXPECT_EQ(windowScript.soundLow, 300);
  EXPECT_EQ(windowScript.soundHigh, 500);
}

using WindowScriptParseTest = WinScriptTest;

TEST_F(WindowScriptParseTest, ABlockGivesItsStyleTextAndCommandsAndTheSectionEndsAtSemicolon) {
  OpenScript({"comment before the first block", "{ opening rest ignored", ".bkcolor 4", ".X 100",
              "First line", "", ".not a keyword", "_show", "_PAUSE 10", "ignored after commands",
              "}", "between blocks", ";", "{", "Next section", "}", ";"});
  // The first call skips everything before the brace. An unknown dot word counts as text, and once
  // a command has been read, a plain line is dropped instead of joining the text.
  ParseNextWindow();
  EXPECT_FALSE(windowScript.sectionDone);
  EXPECT_EQ(windowScript.backColor, 4);
  EXPECT_EQ(windowScript.winX, 100);
  EXPECT_EQ(Lines(windowScript.textLines),
            (std::vector<std::string>{"First line", "", ".not a keyword"}));
  EXPECT_EQ(Lines(windowScript.commands), (std::vector<std::string>{"_show", "_PAUSE 10"}));
  // This call passes over the line between the blocks and meets the semicolon, which sets
  // sectionDone and leaves both lists empty instead of holding the previous block.
  ParseNextWindow();
  EXPECT_TRUE(windowScript.sectionDone);
  EXPECT_TRUE(windowScript.textLines.Count() == 0 && windowScript.commands.Count() == 0);
  // The flag is cleared by hand before reading on, so that the next check concerns the following
  // section.
  windowScript.sectionDone = false;
  ParseNextWindow();
  EXPECT_EQ(Lines(windowScript.textLines), std::vector<std::string>{"Next section"});
  EXPECT_EQ(windowScript.backColor, 4);  // the style carries over into the next section
}

TEST_F(WindowScriptParseTest, AStyleOnlyBlockChangesTheStyleAndHasNoText) {
  OpenScript({"{", ".wshadow off", "}", ";"});
  ParseNextWindow();
  // An empty text list does not mean the end of a section; only sectionDone tells the two apart.
  EXPECT_FALSE(windowScript.sectionDone);
  EXPECT_EQ(windowScript.textLines.Count(), 0);
  EXPECT_EQ(windowScript.shadowDx + windowScript.shadowDy, 0);
}

TEST_F(WindowScriptParseTest, TheLastItemOfTheFileIsNeverUsed) {
  // The file stops without a closing brace. _hide is its last item and is dropped, while _show
  // before it still counts, and the open block ends with the file.
  OpenScript({"{", "Text", "_show", "_hide"});
  ParseNextWindow();
  EXPECT_EQ(Lines(windowScript.commands), std::vector<std::string>{"_show"});
}

TEST_F(WindowScriptParseTest, AtTheEndOfTheFileEveryCallEndsTheSectionAtOnce) {
  OpenScript({"{", "Only", "}", ";"});
  ParseNextWindow();
  for (int i = 0; i < 3; ++i) {
    // Cleared on each turn so that the check proves this call set the flag, not an earlier one.
    windowScript.sectionDone = false;
    ParseNextWindow();
    EXPECT_TRUE(windowScript.sectionDone) << i;
    EXPECT_EQ(windowScript.textLines.Count(), 0);
  }
}

TEST_F(WindowScriptParseTest, TheMaskIsRemovedFromRussianText) {
  // Cyrillic letters in CP866 have codes above 127, so this covers unmasking of bytes with the
  // high bit set.
  OpenScript({"{", std::string("Привет, мир!"_cp), "}", ";"});
  ParseNextWindow();
  EXPECT_EQ(Lines(windowScript.textLines),
            std::vector<std::string>{std::string("Привет, мир!"_cp)});
}

TEST_F(WindowScriptParseTest, AnItemCutShortByTheEndOfTheFileEndsTheSection) {
  std::vector<std::uint8_t> bytes = WriteWindowItems({"{", "Text", "_show"});
  bytes.push_back(200);  // a length byte promising more than the file holds
  // Only one of the 200 promised bytes follows, masked like real item text.
  bytes.push_back('}' ^ kWindowItemMask);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is opened for reading.
  std::ofstream(hostDir / "cut.win", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  WindowScriptOpen("cut");
  ParseNextWindow();
  // _show is kept here because the cut item follows it, so it is not the last item of the file.
  EXPECT_EQ(Lines(windowScript.commands), std::vector<std::string>{"_show"});
  windowScript.sectionDone = false;
  ParseNextWindow();
  EXPECT_TRUE(windowScript.sectionDone);
}

TEST_F(WindowScriptParseTest, TheExtensionIsForcedToWin) {
  // The name on disk differs from the requested one in both case and extension, and must still be
  // found.
  WriteScript("LECTURE.WIN", {"{", "Found", "}", ";"});
  WindowScriptOpen("lecture.txt");
  EXPECT_TRUE(windowScript.open);
  ParseNextWindow();
  EXPECT_EQ(Lines(windowScript.textLines), std::vector<std::string>{"Found"});
  // The dot in DIR.X belongs to the directory, so .WIN is appended to NAME and the path is not cut
  // at that dot.
  EXPECT_EQ(ForceExtension("C:\\DIR.X\\NAME", "WIN"), "C:\\DIR.X\\NAME.WIN");
}

TEST_F(WindowScriptParseTest, AMissingFileEndsTheProgramWithItsMessage) {
  std::string out;
  machine.captureStdout(&out);
  // A directory with the right name exists but is no readable file; it must give the same message
  // as a missing one.
  std::filesystem::create_directory(hostDir / "dir.win");
  for (const char* name : {"absent", "dir"}) {
    SCOPED_TRACE(name);
    out.clear();
    // The program's end reaches the test as a MachineHalt exception, with code 0 even though the
    // file is missing. A plain return from the open is therefore a failure.
    try {
      WindowScriptOpen(name);
      ADD_FAILURE() << "no halt";
    } catch (const MachineHalt& halt) {
      EXPECT_EQ(halt.code, 0);
    }
    EXPECT_EQ(out, "Window file not found.\n");
  }
  // Capturing stops before the local string it writes to goes out of scope.
  machine.captureStdout(nullptr);
}

}  // namespace
