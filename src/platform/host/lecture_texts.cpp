#include "host/lecture_texts.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "types/cp866.h"

namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int> ParseNumber(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Calls line(number, text) for every line that is not a comment.
template <typename Line>
void ForEachLine(const std::string& text, Line line) {
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view content(text.data() + start, end - start);
    if (!content.starts_with('#')) line(number, content);
    start = end + 1;
  }
}

std::string Where(const std::string& name, int line) {
  return name + ":" + std::to_string(line) + ": ";
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::map<int, ChapterTitle> ParseChapterTitles(const std::string& text, const std::string& name,
                                               int lastChapter,
                                               std::vector<std::string>& warnings) {
  std::map<int, ChapterTitle> titles;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (Trim(line).empty()) return;
    const std::size_t bar = line.find('|');
    const std::size_t second = bar == std::string_view::npos ? bar : line.find('|', bar + 1);
    const std::optional<int> chapter = ParseNumber(line.substr(0, bar));
    if (second == std::string_view::npos || !chapter || *chapter < 0 || *chapter > lastChapter) {
      warnings.push_back(Where(name, number) +
                         "expected N|Russian title|English title, N from 0 to " +
                         std::to_string(lastChapter));
      return;
    }
    titles[*chapter] = {std::string(Trim(line.substr(bar + 1, second - bar - 1))),
                        std::string(Trim(line.substr(second + 1)))};
  });
  return titles;
}

CaptionTexts ParseEnglishCaptions(const std::string& text, const std::string& name,
                                  std::vector<std::string>& warnings) {
  CaptionTexts captions;
  int section = 0, window = 0;
  ForEachLine(text, [&](int number, std::string_view line) {
    const std::string_view content = Trim(line);
    if (content.starts_with("==")) {
      const std::optional<int> next = ParseNumber(content.substr(2));
      if (!next || *next <= section) {
        warnings.push_back(Where(name, number) + "expected == N, sections in increasing order");
        section = -1;  // the section's windows are left out
        return;
      }
      section = *next;
      window = 1;
    } else if (content == "--") {
      if (section != 0) ++window;
    } else if (!content.empty() && section > 0) {
      captions[{section, window}].emplace_back(content);
    } else if (!content.empty() && section == 0) {
      warnings.push_back(Where(name, number) + "text before the first == N");
    }
  });
  return captions;
}

LectureTexts ReadLectureTexts(const std::string& directory, const LectureShape& shape,
                              std::vector<std::string>& warnings) {
  LectureTexts texts;
  texts.shape = shape;
  const std::string chapters = directory + "/chapters.txt";
  const std::string english = directory + "/quintor.en.txt";
  if (const std::optional<std::string> text = ReadFile(chapters)) {
    texts.chapters = ParseChapterTitles(*text, chapters, shape.sceneCount(), warnings);
    texts.hasChapters = true;
  }
  if (const std::optional<std::string> text = ReadFile(english)) {
    texts.english = ParseEnglishCaptions(*text, english, warnings);
    texts.hasEnglish = true;
  }
  return texts;
}

bool LectureTexts::titled(int chapter) const {
  const auto found = chapters.find(chapter);
  return found != chapters.end() && !found->second.russian.empty();
}

std::string LectureTexts::russianTitle(int chapter) const {
  if (titled(chapter)) return chapters.at(chapter).russian;
  return chapter == 0 ? std::string("title_screen") : cp866::toUtf8(shape.sceneName(chapter));
}

std::string LectureTexts::englishTitle(int chapter) const {
  const auto found = chapters.find(chapter);
  return found == chapters.end() ? std::string() : found->second.english;
}
