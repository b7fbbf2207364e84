// The staged lecture quintor.win: it decompiles to its source text, holds one section
// for each call in playing order, plays by itself, and every window of it, measured with
// the interpreter's own sizing in the small stroked font, fits the screen with its shadow
// and leaves room on page 1 for the screen it saves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "dos/dos_drives.h"
#include "dos/heap.h"
#include "ega/ega.h"
#include "fonts/font_file.h"
#include "fonts/font_math.h"
#include "fonts/font_state.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/graph_state_stack.h"
#include "support/run_program.h"
#include "types/cp866.h"
#include "winscript/window_image.h"
#include "winscript/window_interpreter.h"
#include "winscript/window_script.h"
#include "winscript/window_words.h"

namespace {

// The entry plays one section, the scenes 32 (16 of them in the frame designer), and the
// title screen one at each of its two showings.
constexpr int kSections = 1 + 1 + 32 + 1;
constexpr int kSaveRow = 175;

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LectureTest, TheStagedLectureDecompilesToItsSource) {
  const ProgramRun run =
      RunProgram(StageDir() + "/quintor-win", {"decompile", StageDir() + "/quintor.win"}, ".");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string source = ReadHostFile(QUINTOR_LECTURE_SOURCE);
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(run.out, source);
}

// One window as the lecture shows it: where, how large, and what its commands do.
struct WindowCheck {
  int section = 0;
  std::string firstLine;  // UTF-8, for the messages
  std::string Where() const {
    return "section " + std::to_string(section) + ", window \"" + firstLine + "\"";
  }
};

class LectureFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quintor-lecture-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    for (const char* name : {"quintor.win", "LITT.CHR"})
      std::filesystem::copy_file(StageDir() + "/" + name, dir / name);
    std::string error;
    ASSERT_TRUE(DosInit(dir, dir, &error)) << error;
    HeapReset();
    GraphReset();
    ResetFonts();
    initFontTables();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    InitGraphStateStack();
    ResetWindowScriptModule();
    ASSERT_TRUE(readFontFile("LITT.CHR", font));
    WindowScriptOpen("quintor.win");
  }
  void TearDown() override {
    WindowScriptClose();
    ResetWindowScriptModule();
    GraphReset();
    DosReset();
    std::filesystem::remove_all(dir);
  }

  std::vector<std::string> TextLines() const {
    std::vector<std::string> lines;
    for (std::int16_t i = 1; i <= windowScript.textLines.Count(); ++i)
      lines.push_back(windowScript.textLines.GetString(i).str());
    return lines;
  }

  // The window at its current position fits the screen, shadow included, and below row
  // 175, where the screen under it is saved.
  void ExpectFits(const WindowCheck& window) {
    const WindowScript& w = windowScript;
    SCOPED_TRACE(window.Where() + " at (" + std::to_string(w.winX) + ", " + std::to_string(w.winY) +
                 ")");
    const int left = w.winX / 8 * 8;
    EXPECT_GE(left, 0);
    EXPECT_GE(w.winY, 0);
    EXPECT_LE(left + w.winWidth + w.shadowDx, 640);
    EXPECT_LE(w.winY + w.winHeight + w.shadowDy, 349);
    EXPECT_LT(w.shadowDy + w.winHeight, kSaveRow);
  }

  // Follows the commands: moves are checked at both ends (the path between them is a
  // straight line, so every step fits too); the window must be shown and hidden again.
  void CheckCommands(const WindowCheck& window) {
    SCOPED_TRACE(window.Where());
    bool shown = false, everShown = false;
    for (std::int16_t i = 1; i <= windowScript.commands.Count(); ++i) {
      const PStr<255> item = windowScript.commands.GetString(i);
      const ItemWords words = SplitItem(item.view());
      const auto command = FindWindowCommand(words.name);
      ASSERT_TRUE(command.has_value()) << item.str();
      switch (*command) {
        case WindowCommand::Wait:
          ADD_FAILURE() << "the lecture must not wait for a key";
          break;
        case WindowCommand::Break:
          ADD_FAILURE() << "the lecture must not end the program";
          break;
        case WindowCommand::Show:
        case WindowCommand::ZigzagShow:
        case WindowCommand::SpiralShow:
          shown = everShown = true;
          break;
        case WindowCommand::Hide:
        case WindowCommand::ZigzagHide:
        case WindowCommand::SpiralHide:
          shown = false;
          break;
        case WindowCommand::Move: {
          std::string_view rest = words.rest;
          const auto x = ParseInteger(FirstWord(rest, &rest), INT16_MIN, INT16_MAX);
          const auto y = ParseInteger(FirstWord(rest, &rest), INT16_MIN, INT16_MAX);
          ASSERT_TRUE(x && y) << item.str();
          windowScript.winX = static_cast<std::int16_t>(*x);
          windowScript.winY = static_cast<std::int16_t>(*y);
          ExpectFits(window);
          everShown = true;
          break;
        }
        case WindowCommand::Pause:
          break;
      }
    }
    EXPECT_TRUE(everShown) << "the window is never shown";
    EXPECT_FALSE(shown) << "the window stays on the screen after its commands";
  }

  void CheckCharacters(const WindowCheck& window, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      for (char c : line) {
        const int i = static_cast<unsigned char>(c) - font.firstChar;
        const bool drawn = i >= 0 && i < font.charCount &&
                           (c == ' ' || !charStrokes(font, static_cast<std::size_t>(i)).empty());
        EXPECT_TRUE(drawn) << window.Where() << ": the font has no \""
                           << cp866::toUtf8(std::string(1, c)) << "\"";
      }
  }

  Machine machine;
  std::filesystem::path dir;
  ChrImage font;
};

TEST_F(LectureFitTest, EverySectionShowsWindowsThatFitTheScreenAndHideAgain) {
  for (int section = 1; section <= kSections; ++section) {
    int windows = 0;
    windowScript.sectionDone = false;
    while (true) {
      ParseNextWindow();
      if (windowScript.sectionDone) break;
      const std::vector<std::string> lines = TextLines();
      if (lines.empty()) continue;
      ++windows;
      const WindowCheck window{section, cp866::toUtf8(lines.front())};
      MeasureWindow();
      ASSERT_GT(windowScript.winWidth, 0) << window.Where() << ": the text measures nothing";
      ExpectFits(window);
      CheckCommands(window);
      CheckCharacters(window, lines);
    }
    EXPECT_GT(windows, 0) << "section " << section << " shows nothing";
  }
  // Nothing is left after the last section.
  windowScript.sectionDone = false;
  ParseNextWindow();
  EXPECT_TRUE(windowScript.sectionDone);
  EXPECT_EQ(windowScript.textLines.Count(), 0);
}

// Played for real over a patterned screen, every section puts back what it covered.
TEST_F(LectureFitTest, EverySectionLeavesTheScreenAsItFoundIt) {
  ResetDemoSettings();
  ResetPacing();
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < Ega::kPageBytes; ++i)
      machine.ega().plane(p)[i] = static_cast<std::uint8_t>(i * 13 + i / 80 * 7 + p * 71);
  machine.ega().touch();
  const auto page0 = [&] {
    std::vector<std::uint8_t> bytes;
    for (int p = 0; p < 4; ++p)
      bytes.insert(bytes.end(), machine.ega().plane(p), machine.ega().plane(p) + Ega::kPageBytes);
    return bytes;
  };
  const auto before = page0();
  struct FrameCount : FrameSink {
    void frame(const Frame&, std::uint64_t) override { ++frames; }
    int frames = 0;
  } shown;
  machine.addFrameSink(&shown);
  for (int section = 1; section <= kSections; ++section) {
    const int framesBefore = shown.frames;
    RunWindowSection();
    EXPECT_GT(shown.frames, framesBefore + 10) << "section " << section << " shows nothing";
    EXPECT_EQ(page0(), before) << "section " << section;
  }
  machine.removeFrameSink(&shown);
}

}  // namespace
