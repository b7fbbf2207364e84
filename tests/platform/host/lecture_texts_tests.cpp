// The texts beside the lecture: chapter titles and the English captions, line by line, with
// every line that does not fit its form left out and named in a warning.

#include <gtest/gtest.h>

#include "host/lecture_texts.h"

namespace {

struct ChapterCase {
  std::string text;
  std::map<int, std::pair<std::string, std::string>> titles;
  std::vector<std::string> warnings;  // a part of each warning, in order
};

TEST(LectureTexts, ChapterTitlesAreNumberRussianAndEnglish) {
  const ChapterCase cases[] = {
      {"0|Заставка|Title screen\n25|Выход|Exit\n",
       {{0, {"Заставка", "Title screen"}}, {25, {"Выход", "Exit"}}},
       {}},
      {"# a comment\n\n  \n3| Треугольник |  A triangle \r\n",
       {{3, {"Треугольник", "A triangle"}}},
       {}},
      {"4|Сдвиг|", {{4, {"Сдвиг", ""}}}, {}},
      {"5|Меню|Menu|more", {{5, {"Меню", "Menu|more"}}}, {}},
      {"26|Лишняя|Extra\n-1|Нет|No\nx|Нет|No\n7|Только\n8\n",
       {},
       {"t:1: expected N|Russian", "t:2:", "t:3:", "t:4:", "t:5:"}},
      {"2|Первая|First\n2|Вторая|Second\n", {{2, {"Вторая", "Second"}}}, {}},
  };
  for (const ChapterCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> warnings;
    const std::map<int, ChapterTitle> titles = ParseChapterTitles(c.text, "t", 25, warnings);
    std::map<int, std::pair<std::string, std::string>> found;
    for (const auto& [n, title] : titles) found[n] = {title.russian, title.english};
    EXPECT_EQ(found, c.titles);
    ASSERT_EQ(warnings.size(), c.warnings.size()) << ::testing::PrintToString(warnings);
    for (std::size_t i = 0; i < warnings.size(); ++i)
      EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << warnings[i];
  }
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
  std::vector<std::string> warnings;
  const CaptionTexts captions = ParseEnglishCaptions(text, "en", warnings);
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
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
  std::vector<std::string> warnings;
  const CaptionTexts captions = ParseEnglishCaptions(text, "en", warnings);
  const CaptionTexts expected = {{{2, 1}, {"Two."}}, {{4, 1}, {"Four."}}};
  EXPECT_EQ(captions, expected);
  ASSERT_EQ(warnings.size(), 3u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("en:1: text before the first == N"), std::string::npos);
  EXPECT_NE(warnings[1].find("en:4: expected == N"), std::string::npos);
  EXPECT_NE(warnings[2].find("en:6: expected == N"), std::string::npos);
}

TEST(LectureTexts, MissingFilesLeaveTheirPartsEmpty) {
  std::vector<std::string> warnings;
  const LectureTexts texts = ReadLectureTexts("/nonexistent/quintor", LectureShape{}, warnings);
  EXPECT_FALSE(texts.hasChapters);
  EXPECT_FALSE(texts.hasEnglish);
  EXPECT_TRUE(texts.chapters.empty());
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
