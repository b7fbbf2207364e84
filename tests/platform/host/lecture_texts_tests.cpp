// The texts beside the lecture: chapter titles and the English captions, line by line, with
// the lines that do not fit their form left out and counted in one warning; the files read
// only when they are regular files of at most 1 MiB, anything else taken as missing with one
// warning.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "host/lecture_texts.h"
#include "support/temp_dir_test.h"

namespace {

struct ChapterCase {
  std::string text;
  std::map<int, std::pair<std::string, std::string>> titles;
  std::string firstWarning;  // a part of it; empty when no line is left out
  int linesLeftOut;
};

TEST(LectureTexts, ChapterTitlesAreNumberRussianAndEnglish) {
  const ChapterCase cases[] = {
      {"0|Заставка|Title screen\n25|Выход|Exit\n",
       {{0, {"Заставка", "Title screen"}}, {25, {"Выход", "Exit"}}},
       "",
       0},
      {"# a comment\n\n  \n3| Треугольник |  A triangle \r\n",
       {{3, {"Треугольник", "A triangle"}}},
       "",
       0},
      {"4|Сдвиг|", {{4, {"Сдвиг", ""}}}, "", 0},
      {"5|Меню|Menu|more", {{5, {"Меню", "Menu|more"}}}, "", 0},
      {"26|Лишняя|Extra\n-1|Нет|No\nx|Нет|No\n7|Только\n8\n",
       {},
       "t:1: expected N|Russian title|English title, N from 0 to 25",
       5},
      {"2|Первая|First\n2|Вторая|Second\n", {{2, {"Вторая", "Second"}}}, "", 0},
  };
  for (const ChapterCase& c : cases) {
    SCOPED_TRACE(c.text);
    LineWarnings warnings;
    const std::map<int, ChapterTitle> titles = ParseChapterTitles(c.text, "t", 25, warnings);
    std::map<int, std::pair<std::string, std::string>> found;
    for (const auto& [n, title] : titles) found[n] = {title.russian, title.english};
    EXPECT_EQ(found, c.titles);
    EXPECT_EQ(warnings.count, c.linesLeftOut);
    EXPECT_NE(warnings.first.find(c.firstWarning), std::string::npos) << warnings.first;
  }
}

// The chapters are the lecture's: a shorter one has fewer.
TEST(LectureTexts, ChapterNumbersGoToTheLastScene) {
  LineWarnings warnings;
  const std::map<int, ChapterTitle> titles =
      ParseChapterTitles("3|Три|Three\n4|Четыре|Four\n", "t", 3, warnings);
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_EQ(warnings.count, 1);
  EXPECT_NE(warnings.first.find("t:2: expected N|Russian title|English title, N from 0 to 3"),
            std::string::npos)
      << warnings.first;
}

TEST(LectureTexts, EnglishCaptionsFollowSectionsAndWindows) {
  const std::string text =
      "# comment\n"
      "== 1\n"
      "Welcome!\n"
      "\n"
      "  Two lines.  \n"
      "--\n"
      "Second window.\n"
      "== 3\n"
      "# a comment inside a section\n"
      "Section three.\n"
      "--\n"
      "--\n"
      "Its third window.\n";
  LineWarnings warnings;
  const CaptionTexts captions = ParseEnglishCaptions(text, "en", warnings);
  EXPECT_EQ(warnings.count, 0) << warnings.first;
  const CaptionTexts expected = {
      {{1, 1}, {"Welcome!", "Two lines."}},
      {{1, 2}, {"Second window."}},
      {{3, 1}, {"Section three."}},
      {{3, 3}, {"Its third window."}},  // window 2 is empty: it has no English
  };
  EXPECT_EQ(captions, expected);
}

TEST(LectureTexts, EnglishCaptionsOutOfPlaceAreLeftOutWithAWarning) {
  const std::string text =
      "Before any section.\n"
      "== 2\n"
      "Two.\n"
      "== 2\n"
      "Again two.\n"
      "== x\n"
      "Not a number.\n"
      "== 4\n"
      "Four.\n";
  LineWarnings warnings;
  const CaptionTexts captions = ParseEnglishCaptions(text, "en", warnings);
  const CaptionTexts expected = {{{2, 1}, {"Two."}}, {{4, 1}, {"Four."}}};
  EXPECT_EQ(captions, expected);
  EXPECT_EQ(warnings.count, 3);
  EXPECT_EQ(warnings.summary(), "en:1: text before the first == N (and 2 more lines left out)");
  LineWarnings one;
  ParseEnglishCaptions("== 1\n== 1\n", "en", one);
  EXPECT_EQ(one.summary(), "en:2: expected == N, sections in increasing order");
}

TEST(LectureTexts, MissingFilesLeaveTheirPartsEmpty) {
  std::vector<std::string> warnings;
  const LectureTexts texts = ReadLectureTexts("/nonexistent/quintor", LectureShape{}, warnings);
  EXPECT_FALSE(texts.hasChapters);
  EXPECT_FALSE(texts.hasEnglish);
  EXPECT_TRUE(texts.chapters.empty());
  EXPECT_TRUE(warnings.empty());
}

TEST(LectureTexts, TitlesFallBackOnTheScenesOwnNames) {
  LectureTexts texts;
  texts.shape.sceneNames = {"scene_one", "scene_two"};
  texts.chapters = {{0, {"Заставка", "Title"}}, {2, {"", "Two"}}};
  EXPECT_EQ(texts.russianTitle(0), "Заставка");
  EXPECT_EQ(texts.russianTitle(1), "scene_one");
  EXPECT_EQ(texts.russianTitle(2), "scene_two");  // no Russian title of its own
  EXPECT_EQ(texts.englishTitle(2), "Two");
  EXPECT_EQ(texts.englishTitle(1), "");
  EXPECT_FALSE(texts.titled(2));
  texts.chapters.clear();
  EXPECT_EQ(texts.russianTitle(0), "title_screen");
}

class LectureTextFiles : public TempDirTest {
 protected:
  LectureTextFiles() : TempDirTest("lecture-texts") {}
  LectureTexts read(std::vector<std::string>& warnings) {
    return ReadLectureTexts(dir_, LectureShape{{"scene_one", "scene_two"}}, warnings);
  }
};

TEST_F(LectureTextFiles, RegularFilesAndLinksToThemAreRead) {
  put("titles.txt", "1|Первая|First\n");
  ASSERT_EQ(::symlink("titles.txt", path("chapters.txt").c_str()), 0);
  put("quintor.en.txt", "== 1\nWelcome!\n");
  std::vector<std::string> warnings;
  const LectureTexts texts = read(warnings);
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
  EXPECT_EQ(texts.russianTitle(1), "Первая");
  EXPECT_EQ(texts.english.at({1, 1}), std::vector<std::string>{"Welcome!"});
}

// Whatever stands under a text's name that is not a regular file of at most 1 MiB is taken
// as missing, at once and with one warning: a FIFO no one writes (an open that waits for a
// writer would hold the start for ever), a device that never ends, a directory, a file too
// large.
TEST_F(LectureTextFiles, AnythingButASmallRegularFileIsTakenAsMissingWithOneWarning) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a regular file"},
      {"a link to /dev/zero",
       [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
       "not a regular file"},
      {"a directory",
       [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); },
       "not a regular file"},
      {"100 MB",
       [](const std::string& p) {
         std::ofstream(p) << "1|Первая|First\n";
         std::filesystem::resize_file(p, 100'000'000);
       },
       "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"chapters.txt", "quintor.en.txt"}) {
      std::filesystem::remove_all(path(name));
      c.make(path(name));
    }
    std::vector<std::string> warnings;
    const auto start = std::chrono::steady_clock::now();
    const LectureTexts texts = read(warnings);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(texts.hasChapters);
    EXPECT_FALSE(texts.hasEnglish);
    EXPECT_TRUE(texts.chapters.empty());
    EXPECT_TRUE(texts.english.empty());
    ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0], path("chapters.txt") + ": " + c.reason + "; taken as missing");
    EXPECT_EQ(warnings[1], path("quintor.en.txt") + ": " + c.reason + "; taken as missing");
  }
}

// A file of 1 MiB exactly is read; one byte more is too much.
TEST_F(LectureTextFiles, OneMebibyteIsTheMost) {
  std::string text = "1|Первая|First\n";
  text.resize(kMaxLectureTextBytes, '\n');
  put("chapters.txt", text);
  put("quintor.en.txt", text + "\n");
  std::vector<std::string> warnings;
  const LectureTexts texts = read(warnings);
  EXPECT_EQ(texts.russianTitle(1), "Первая");
  EXPECT_FALSE(texts.hasEnglish);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_EQ(warnings[0], path("quintor.en.txt") + ": larger than 1 MiB; taken as missing");
}

// Garbage that fits in the size is read, and every line of it left out makes one warning for
// the file, not one a line.
TEST_F(LectureTextFiles, GarbageGivesOneWarningAFile) {
  std::mt19937 random(7);
  std::string garbage(kMaxLectureTextBytes, '\0');
  for (char& c : garbage) c = static_cast<char>(random() % 64 == 0 ? '\n' : random() % 256);
  put("chapters.txt", garbage);
  put("quintor.en.txt", garbage);
  std::vector<std::string> warnings;
  const LectureTexts texts = read(warnings);
  EXPECT_TRUE(texts.hasChapters);
  EXPECT_TRUE(texts.hasEnglish);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].rfind(path("chapters.txt") + ":1: expected N|Russian", 0), 0u)
      << warnings[0];
  EXPECT_NE(warnings[0].find(" more lines left out)"), std::string::npos) << warnings[0];
  EXPECT_EQ(warnings[1].rfind(path("quintor.en.txt") + ":1: text before the first == N", 0), 0u)
      << warnings[1];
}

}  // namespace
