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
#include <span>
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

// CP866 of a UTF-8 literal of the tables below.
std::string Cp(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(cp866::fromUtf8(utf8, out)) << utf8;
  return out;
}

std::set<std::string> CpWords(std::initializer_list<const char*> utf8) {
  std::set<std::string> words;
  for (const char* w : utf8) words.insert(Cp(w));
  return words;
}

// Words that lean on the word after them: a line that ends on one leaves it hanging
// (prepositions, conjunctions, particles, pronouns, "теперь" and the like, numerals,
// determiners).
const std::set<std::string>& WeakWords() {
  static const std::set<std::string> words = CpWords(
      {"в",      "во",    "на",    "с",    "со",   "к",      "ко",    "по",     "из",      "за",
       "от",     "до",    "о",     "об",   "у",    "для",    "без",   "над",    "под",     "при",
       "про",    "через", "перед", "и",    "а",    "но",     "или",   "да",     "что",     "чтобы",
       "как",    "не",    "ни",    "же",   "ли",   "бы",     "он",    "она",    "оно",     "они",
       "мы",     "вы",    "его",   "её",   "их",   "теперь", "затем", "потом",  "сначала", "сейчас",
       "дальше", "один",  "одна",  "одно", "два",  "две",    "три",   "четыре", "пять",    "шесть",
       "весь",   "вся",   "всю",   "все",  "этот", "эта",    "эти",   "той",    "тот"});
  return words;
}

// Terms of two words that a line break must not split, as the stems of both words.
constexpr std::pair<const char*, const char*> kTerms[] = {
    {"тел", "вращени"},  {"рабоч", "област"},       {"окн", "переход"},
    {"активн", "окн"},   {"цвет", "фон"},           {"узор", "заливк"},
    {"размер", "шрифт"}, {"увеличени", "фрагмент"}, {"возврат", "размер"}};

bool StartsWith(const std::string& word, std::string_view stem) {
  return word.rfind(stem, 0) == 0;
}

// The text after the last mark that ends a clause or a list item in the line (a comma,
// colon, semicolon, full stop, ! or ? before a blank or at the end), or the whole line.
// The dash joins a subject to what is said of it and ends nothing.
std::string AfterLastClauseMark(const std::string& line, char* mark) {
  *mark = 0;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (std::string_view(",:;.!?").find(c) != std::string_view::npos &&
        (i + 1 == line.size() || line[i + 1] == ' ')) {
      cut = i + 1;
      *mark = c;
    }
  }
  return line.substr(cut);
}

// What is wrong with the line breaks of a caption (CP866 lines), one text per fault.
std::vector<std::string> WeakBreaks(const std::vector<std::string>& lines) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> words = Words(lines[i]);
    const std::vector<std::string> next = Words(lines[i + 1]);
    if (words.empty() || next.empty()) continue;
    const std::string line = cp866::toUtf8(lines[i]);
    if (WeakWords().count(words.back()) > 0)
      faults.push_back("\"" + line + "\" ends on a word that belongs to the next line");
    char mark = 0;
    const std::vector<std::string> clause = Words(AfterLastClauseMark(lines[i], &mark));
    // A list goes on with "и" or "или" on the next line; anything else begins there
    // what the line's last word began.
    const bool listGoesOn = mark == ',' && (next.front() == Cp("и") || next.front() == Cp("или"));
    if (mark != 0 && clause.size() == 1 && !listGoesOn)
      faults.push_back("\"" + line + "\" ends on the first word of a clause");
    for (const auto& [first, second] : kTerms) {
      if (StartsWith(words.back(), Cp(first)) && StartsWith(next.front(), Cp(second)))
        faults.push_back("\"" + line + "\" splits a term over two lines");
    }
  }
  return faults;
}

std::vector<std::string> CpLines(std::initializer_list<const char*> utf8) {
  std::vector<std::string> lines;
  for (const char* line : utf8) lines.push_back(Cp(line));
  return lines;
}

TEST(LectureLineBreaksTest, AWeakWordAClauseStartOrASplitTermAtALineEndIsFound) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::size_t faults;
  };
  const Case cases[] = {
      {"a pronoun", CpLines({"из вершин и рёбер, и её", "легко потом поправить."}), 1},
      {"a numeral", CpLines({"Пирамида готова: четыре", "вершины и шесть рёбер."}), 2},
      {"a split term", CpLines({"Следующая фигура ─ тело", "вращения: задаём ось"}), 1},
      {"a sentence begun", CpLines({"один объект. Теперь", "перенесём его влево."}), 2},
      {"a clause begun after a comma", CpLines({"и перетащить, рёбра", "тянутся за ней."}), 1},
      {"a list that goes on", CpLines({"с кадрами, музыкой, слайдами", "и фильмами."}), 0},
      {"a name with a dot", CpLines({"в NONAME.MGM и не", "пропадёт."}), 1},
      {"breaks that read well", CpLines({"Пирамида готова:", "четыре вершины и шесть рёбер."}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WeakBreaks(c.lines).size(), c.faults);
  }
}

TEST_F(LectureFitTest, EveryLineBreakKeepsTogetherWhatReadsTogether) {
  const auto sections = ReadSections();
  for (std::size_t s = 0; s < sections.size(); ++s)
    for (const std::vector<std::string>& lines : sections[s])
      for (const std::string& fault : WeakBreaks(lines))
        ADD_FAILURE() << "section " << s + 1 << ": " << fault;
}

// A file name as the lecture writes it: a word with an extension of two or three Latin
// letters (NONAME.MGM), or the extension alone (.MS); the punctuation after it is not
// part of it.
bool IsFileName(std::string_view word) {
  while (!word.empty() && std::string_view(",.;:!?)\"").find(word.back()) != std::string_view::npos)
    word.remove_suffix(1);
  const std::size_t dot = word.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = word.substr(dot + 1);
  const auto latin = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  return extension.size() >= 2 && extension.size() <= 3 &&
         std::all_of(extension.begin(), extension.end(), latin) &&
         std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(dot),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The file names of a text written otherwise than DOS shows them, in capitals.
std::vector<std::string> LowerCaseFileNames(const std::string& text) {
  std::vector<std::string> names;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (IsFileName(word) && std::any_of(word.begin(), word.end(), [](char c) {
          return std::islower(static_cast<unsigned char>(c)) != 0;
        }))
      names.push_back(word);
  }
  return names;
}

TEST(LectureFileNamesTest, FileNamesInLowerCaseAreFound) {
  struct Case {
    const char* text;
    std::size_t names;
  };
  const Case cases[] = {
      {"в noname.mgm и не пропадёт.", 1}, {"записывают в файл .ms", 1},
      {"в NONAME.MGM и KADR1.MGM,", 0},   {"S ─ звуковые эффекты вкл./выкл.", 0},
      {"новый кадр. Его копии", 0},       {"slides and films.", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LowerCaseFileNames(c.text).size(), c.names) << c.text;
}

TEST_F(LectureFitTest, FileNamesAreWrittenInCapitalsInBothLanguages) {
  for (const auto& section : ReadSections())
    for (const auto& lines : section)
      for (const std::string& line : lines)
        for (const std::string& name : LowerCaseFileNames(cp866::toUtf8(line)))
          ADD_FAILURE() << name << " in \"" << cp866::toUtf8(line) << "\"";
  std::vector<std::string> errors;
  for (const EnglishSection& section :
       ReadEnglish(ReadHostFile(StageDir() + "/quintor.en.txt"), &errors))
    for (const auto& window : section.windows)
      for (const std::string& line : window)
        for (const std::string& name : LowerCaseFileNames(line))
          ADD_FAILURE() << "section " << section.number << ": " << name << " in \"" << line << "\"";
}

// One word for one thing in both languages and in the chapter titles: what the "Объект"
// menu works on is an object, not a figure; the editor's drawing area is not a field;
// tool 5 draws a chain of segments; English names what the program does.
struct Wording {
  const char* avoided;  // lower case; a word that begins so, or a phrase with a blank
  const char* use;
};
constexpr Wording kRussianWording[] = {
    {"фигур", "объект"},
    {"поле", "рабочая область"},
    {"поля", "рабочая область"},
    {"\"линия\"", "\"ломаная\""},
    {"прежнего размера", "возврат размера"},
};
constexpr Wording kEnglishWording[] = {
    {"put out", "draw or place"},
    {"solid figure", "3D wireframe object"},
    {"body of revolution", "solid of revolution"},
    {"field", "drawing area"},
    {"right with", "directly with"},
    {"former size", "restoring the size"},
    {"figure", "object"},
    {"\"line\" tool", "\"polyline\" tool"},
};

// The wordings of a (lower-cased) text that the table avoids: phrases anywhere, single
// words at the start of a word.
std::vector<const Wording*> AvoidedWordings(const std::string& text, std::span<const Wording> table,
                                            bool russian) {
  std::vector<const Wording*> found;
  const std::string padded = " " + text;
  for (const Wording& w : table) {
    const std::string avoided = russian ? Cp(w.avoided) : w.avoided;
    const bool phrase = avoided.find(' ') != std::string::npos || avoided.front() == '"';
    const std::string needle = phrase ? avoided : " " + avoided;
    std::string haystack = padded;
    if (!phrase) std::replace(haystack.begin(), haystack.end(), '"', ' ');
    if (haystack.find(needle) != std::string::npos) found.push_back(&w);
  }
  return found;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(LectureFitTest, EveryThingHasOneNameInTheCaptionsAndTheChapterTitles) {
  const auto check = [](const std::string& where, const std::string& lower,
                        std::span<const Wording> table, bool russian) {
    for (const Wording* w : AvoidedWordings(lower, table, russian))
      ADD_FAILURE() << where << ": \"" << w->avoided << "\" where the lecture says \"" << w->use
                    << "\"";
  };
  const auto sections = ReadSections();
  for (std::size_t s = 0; s < sections.size(); ++s)
    for (const auto& lines : sections[s]) {
      std::string text;
      for (const std::string& line : lines) text += LowerCp866(line) + " ";
      check("section " + std::to_string(s + 1), text, kRussianWording, true);
    }
  std::vector<std::string> errors;
  for (const EnglishSection& section :
       ReadEnglish(ReadHostFile(StageDir() + "/quintor.en.txt"), &errors))
    for (const auto& window : section.windows) {
      std::string text;
      for (const std::string& line : window) text += LowerAscii(line) + " ";
      check("English section " + std::to_string(section.number), text, kEnglishWording, false);
    }
  std::istringstream chapters(ReadHostFile(StageDir() + "/chapters.txt"));
  for (std::string line; std::getline(chapters, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.rfind('|');
    std::string russian;
    ASSERT_TRUE(cp866::fromUtf8(line.substr(0, bar), russian)) << line;
    check("chapter " + line, LowerCp866(russian), kRussianWording, true);
    check("chapter " + line, LowerAscii(line.substr(bar + 1)), kEnglishWording, false);
  }
}

// The scene each section plays in: 0 the title screen's first showing, 1 to 25 the scenes
// (the entry's section, on the editor screen, opens scene 1), 26 the title screen's last.
std::vector<int> SceneOfEverySection() {
  constexpr int kSectionsOfScene[kScenes + 1] = {0, 16, 1, 1, 3, 1, 3, 1, 1, 1, 0, 0, 1,
                                                 0, 0,  0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
  std::vector<int> scenes = {0, 1};
  for (int scene = 1; scene <= kScenes; ++scene)
    scenes.insert(scenes.end(), static_cast<std::size_t>(kSectionsOfScene[scene]), scene);
  scenes.push_back(kScenes + 1);
  return scenes;
}

// The scenes that have no section of their own, by the words the captions name them
// with (lower case, as the chapter titles have them).
constexpr std::pair<const char*, int> kScenesWithoutASection[] = {
    {"справк", 10}, {"размер шрифта", 11}, {"освежени", 13},
    {"карту", 14},  {"увеличени", 15},     {"возврат размера", 16},
    {"музык", 19},  {"мелоди", 20},        {"слайд", 21},
    {"фильм", 22}};
constexpr std::string_view kPreview = "Дальше покажем";
constexpr std::size_t kLongestPreview = 100;  // characters: under 7 s to read

// Why a caption (CP866 lines) shown in a scene is out of step: it speaks of a later
// scene without saying it is a preview, or says so at length.
std::vector<std::string> OutOfStep(int scene, const std::vector<std::string>& lines) {
  std::vector<std::string> faults;
  std::string text;
  for (const std::string& line : lines) text += LowerCp866(line) + " ";
  const bool preview = lines.front().rfind(Cp(kPreview), 0) == 0;
  for (const auto& [words, later] : kScenesWithoutASection) {
    if (later > scene && text.find(Cp(words)) != std::string::npos && !preview)
      faults.push_back("names scene " + std::to_string(later) + " (\"" + words + "\") without \"" +
                       std::string(kPreview) + "\"");
  }
  if (preview && text.size() - 1 > kLongestPreview)
    faults.push_back("a preview of " + std::to_string(text.size() - 1) + " characters");
  return faults;
}

TEST(LectureStepTest, ACaptionAboutALaterSceneMustSayItIsAShortPreview) {
  struct Case {
    const char* name;
    int scene;
    std::vector<std::string> lines;
    std::size_t faults;
  };
  const Case cases[] = {
      {"the old 30-2", 9,
       CpLines({"Затем ─ справка о фигуре:", "число её вершин и рёбер.",
                "А \"Размер шрифта\" задаёт", "величину букв."}),
       2},
      {"a long preview", 18,
       CpLines({"Дальше покажем: музыкальный", "редактор: мелодию вводят по нотам,",
                "записывают в файл .MS", "и проигрывают через динамик.",
                "Слайды: картинки в формате PCX."}),
       1},
      {"a short preview", 9, CpLines({"Дальше покажем:", "справку об объекте"}), 0},
      {"the scene's own caption", 10, CpLines({"Справка об объекте"}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutOfStep(c.scene, c.lines).size(), c.faults);
  }
}

// Every caption of a scene speaks of what is on the screen or about to be; the scenes
// without a section of their own get a short preview, in English too.
TEST_F(LectureFitTest, EveryCaptionIsInStepWithItsSceneAndPreviewsSaySo) {
  const auto sections = ReadSections();
  const std::vector<int> scenes = SceneOfEverySection();
  ASSERT_EQ(scenes.size(), sections.size());
  std::vector<std::string> errors;
  const std::vector<EnglishSection> english =
      ReadEnglish(ReadHostFile(StageDir() + "/quintor.en.txt"), &errors);
  ASSERT_EQ(english.size(), sections.size());
  int previews = 0;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const int scene = scenes[s];
    if (scene == 0 || scene > kScenes) continue;  // the title screen speaks of everything
    for (std::size_t w = 0; w < sections[s].size(); ++w) {
      const std::vector<std::string>& lines = sections[s][w];
      for (const std::string& fault : OutOfStep(scene, lines))
        ADD_FAILURE() << "section " << s + 1 << ", window " << w + 1 << ": " << fault;
      if (lines.front().rfind(Cp(kPreview), 0) != 0) continue;
      ++previews;
      ASSERT_LT(w, english[s].windows.size());
      EXPECT_EQ(english[s].windows[w].front().rfind("Next we show", 0), 0u)
          << "section " << s + 1 << ", window " << w + 1;
    }
  }
  EXPECT_GT(previews, 0);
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
