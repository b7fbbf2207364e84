// The staged lecture quintor.win: it decompiles to its source text, holds one section
// for each call in playing order, plays by itself, and every window of it, measured with
// the interpreter's own sizing in the small stroked font, fits the screen with its shadow
// and leaves room on page 1 for the screen it saves. Every caption stays long enough to be
// read and is laid out to read well; the English text beside it has the same windows, and
// the chapter titles name the title screen and every scene.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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
#include "scenes/scenes_reset.h"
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
// The program's scenes; the chapters add the title screen as chapter 0.
constexpr int kScenes = 25;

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
    ResetProgram();
    ASSERT_TRUE(DosInit(dir, dir, &error)) << error;
    initFontTables();
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    ASSERT_TRUE(readFontFile("LITT.CHR", font));
    WindowScriptOpen("quintor.win");
  }
  void TearDown() override {
    ResetProgram();
    std::filesystem::remove_all(dir);
  }

  // The text lines (CP866) of every window with text, section by section, as the
  // program's own reader finds them.
  std::vector<std::vector<std::vector<std::string>>> ReadSections() {
    std::vector<std::vector<std::vector<std::string>>> sections;
    for (int section = 1; section <= kSections; ++section) {
      sections.emplace_back();
      windowScript.sectionDone = false;
      while (true) {
        ParseNextWindow();
        if (windowScript.sectionDone) break;
        if (windowScript.textLines.Count() > 0) sections.back().push_back(TextLines());
      }
    }
    return sections;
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

// At the normal speed every caption is on the screen, whole, for at least a second per 15
// characters of its text (a line end counts as one): from the end of the effect that shows
// it to the start of the one that hides it, as the interpreter plays it.
TEST_F(LectureFitTest, EveryCaptionStaysLongEnoughToBeRead) {
  constexpr double kMostCharactersPerSecond = 15.0;
  SetLineStyle(SolidLn, 0, NormWidth);
  SetDrawingPage(0);
  struct Rate {
    double perSecond;
    std::string what;
  };
  std::vector<Rate> rates;
  for (int section = 1; section <= kSections; ++section) {
    windowScript.sectionDone = false;
    while (true) {
      ParseNextWindow();
      if (windowScript.sectionDone) break;
      const std::vector<std::string> lines = TextLines();
      if (lines.empty()) continue;
      const WindowCheck window{section, cp866::toUtf8(lines.front())};
      DrawWindowImage();
      std::uint64_t shownSince = 0, shownUs = 0;
      while (windowScript.commands.Count() > 0) {
        const bool wasShown = windowScript.shown;
        const std::uint64_t before = machine.nowUs();
        RunWindowCommand();
        if (!wasShown && windowScript.shown) shownSince = machine.nowUs();
        if (wasShown && !windowScript.shown) shownUs += before - shownSince;
      }
      std::size_t characters = lines.size() - 1;
      for (const std::string& line : lines) characters += line.size();
      const double seconds = static_cast<double>(shownUs) / 1e6;
      std::ostringstream what;
      what << window.Where() << ": " << characters << " characters in " << seconds << " s";
      EXPECT_LE(static_cast<double>(characters), kMostCharactersPerSecond * seconds) << what.str();
      rates.push_back({static_cast<double>(characters) / seconds, what.str()});
    }
  }
  // The windows closest to the limit, for whoever shortens a pause or lengthens a text.
  std::sort(rates.begin(), rates.end(),
            [](const Rate& a, const Rate& b) { return a.perSecond > b.perSecond; });
  for (std::size_t i = 0; i < rates.size() && i < 5; ++i)
    std::printf("%.1f characters per second: %s\n", rates[i].perSecond, rates[i].what.c_str());
}

// The words of a line (CP866), lower-cased, without the punctuation around them.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(LowerCp866(line));
  for (std::string word; in >> word;) {
    const auto letter = [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    };
    const auto first = std::find_if(word.begin(), word.end(), letter);
    const auto last = std::find_if(word.rbegin(), word.rend(), letter).base();
    if (first < last) words.emplace_back(first, last);
  }
  return words;
}

// A caption does not end on a line of one word, and no word of four letters or more
// stands in two lines running, where the eye catches it twice.
TEST_F(LectureFitTest, EveryCaptionReadsWithoutALoneLastWordOrAWordRepeatedOnTheNextLine) {
  const auto sections = ReadSections();
  for (std::size_t s = 0; s < sections.size(); ++s)
    for (const std::vector<std::string>& lines : sections[s]) {
      const WindowCheck window{static_cast<int>(s + 1), cp866::toUtf8(lines.front())};
      EXPECT_GE(Words(lines.back()).size(), 2u)
          << window.Where() << ": the last line is \"" << cp866::toUtf8(lines.back()) << "\"";
      for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> above = Words(lines[i - 1]);
        for (const std::string& word : Words(lines[i]))
          if (word.size() >= 4 && std::find(above.begin(), above.end(), word) != above.end())
            ADD_FAILURE() << window.Where() << ": \"" << cp866::toUtf8(word)
                          << "\" in two lines running";
      }
    }
}

// The English text as its file lays it out: "== N" starts section N, "--" separates its
// caption windows, "#" lines are comments and blank lines are ignored.
struct EnglishSection {
  int number = 0;
  std::vector<std::vector<std::string>> windows;
};

std::vector<EnglishSection> ReadEnglish(const std::string& text, std::vector<std::string>* errors) {
  std::vector<EnglishSection> sections;
  std::istringstream in(text);
  int lineNumber = 0;
  bool windowOpen = false;  // a "--" or a section start waits for its first line
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("== ", 0) == 0) {
      if (windowOpen && !sections.empty() && !sections.back().windows.empty())
        errors->push_back(where + "the section ends on \"--\"");
      sections.push_back({std::atoi(line.c_str() + 3), {}});
      windowOpen = true;
    } else if (sections.empty()) {
      errors->push_back(where + "text before the first section");
    } else if (line == "--") {
      if (windowOpen) errors->push_back(where + "a window without text");
      windowOpen = true;
    } else {
      if (windowOpen) sections.back().windows.emplace_back();
      windowOpen = false;
      sections.back().windows.back().push_back(line);
    }
  }
  if (windowOpen && !sections.empty() && !sections.back().windows.empty())
    errors->push_back("the file ends on \"--\"");
  return sections;
}

TEST(LectureEnglishTest, TheReaderFindsSectionsWindowsAndMistakes) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int> windowsPerSection;
    std::size_t errors;
  };
  const Case cases[] = {
      {"two sections", "# c\n== 1\nA\nB\n\n--\nC\n== 2\n", {2, 0}, 0},
      {"blank lines inside a window", "== 1\nA\n\nB\n", {1}, 0},
      {"text before a section", "A\n== 1\nB\n", {1}, 1},
      {"an empty window", "== 1\nA\n--\n--\nB\n", {2}, 1},
      {"a section ending on a separator", "== 1\nA\n--\n== 2\nB\n", {1, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    const std::vector<EnglishSection> sections = ReadEnglish(c.text, &errors);
    std::vector<int> counts;
    for (const EnglishSection& section : sections)
      counts.push_back(static_cast<int>(section.windows.size()));
    EXPECT_EQ(counts, c.windowsPerSection);
    EXPECT_EQ(errors.size(), c.errors);
  }
}

// The staged English text has sections 1 to the last in order, and in each as many caption
// windows as the compiled lecture shows there, so that section N, window K is the same
// caption in both.
TEST_F(LectureFitTest, TheEnglishTextHasTheWindowsOfTheLecture) {
  const std::string text = ReadHostFile(StageDir() + "/quintor.en.txt");
  ASSERT_FALSE(text.empty());
  std::vector<std::string> errors;
  const std::vector<EnglishSection> english = ReadEnglish(text, &errors);
  for (const std::string& error : errors) ADD_FAILURE() << "quintor.en.txt: " << error;
  const auto russian = ReadSections();
  ASSERT_EQ(english.size(), russian.size());
  for (std::size_t s = 0; s < english.size(); ++s) {
    EXPECT_EQ(english[s].number, static_cast<int>(s + 1));
    EXPECT_EQ(english[s].windows.size(), russian[s].size()) << "section " << s + 1;
  }
}

// Characters, not bytes, of a UTF-8 text.
std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// "N|Russian|English" for the title screen (0) and every scene in playing order (1 to 25),
// the Russian titles short enough for a chapter list.
TEST(LectureChaptersTest, EveryChapterHasBothTitlesInPlayingOrder) {
  constexpr std::size_t kLongestRussianTitle = 32;
  const std::string text = ReadHostFile(StageDir() + "/chapters.txt");
  ASSERT_FALSE(text.empty());
  std::istringstream in(text);
  int expected = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(line);
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], std::to_string(expected));
    EXPECT_LE(Utf8Length(fields[1]), kLongestRussianTitle);
    // The Russian title holds Cyrillic letters (two bytes each in UTF-8), the English one
    // does not, and neither is blank.
    EXPECT_LT(Utf8Length(fields[1]), fields[1].size());
    EXPECT_EQ(Utf8Length(fields[2]), fields[2].size());
    EXPECT_NE(fields[2].find_first_not_of(' '), std::string::npos);
    ++expected;
  }
  EXPECT_EQ(expected, kScenes + 1);
}

}  // namespace
