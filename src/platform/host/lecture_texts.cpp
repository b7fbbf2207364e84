/*
 * Reads the chapter titles and the English captions from disk into a LectureTexts and answers for
 * a chapter's title, with a fallback where the file has none. ReadLectureTexts() sends each file
 * through ReadTextFile(), which limits what is accepted, and then through its parser, which walks
 * the lines with ForEachLine() and counts the unusable ones in a LineWarnings. A bad file is no
 * error to the caller: it becomes one warning, and whatever could be parsed is kept.
 */
#include "host/lecture_texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "types/cp866.h"

namespace {

// Strips "\r" too, because lines are split at "\n" alone and a file with CRLF endings would leave
// it on each line. Text of blanks only gives an empty view.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole text must be one decimal number that fits an int: " 7 " gives 7, while "7a", "+7" and
// an empty text give nothing. Negative numbers pass, so callers check the range.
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
  // Comment lines are skipped but counted, so numbers match the file: "a\n#b\nc" calls line(1,
  // "a") and line(3, "c"). Only a "#" in the first column makes a comment. The views point into
  // text, so what is kept must be copied.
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

// A text file read whole: its text, or why it was not taken (empty reason: not there).
struct TextFile {
  std::optional<std::string> text;
  std::string refused;
};

// Closes the file on each way out of ReadTextFile(). It cannot be copied, as two owners would
// close the same descriptor twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opened without blocking, so that a FIFO does not hold the start for ever, and looked at
// once open, so that what is read is what was checked: a regular file of at most
// kMaxLectureTextBytes, read to its end.
TextFile ReadTextFile(const std::string& path) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  // A path that does not exist leaves the reason empty, which ReadText() passes over in silence;
  // another error, such as a denied permission, is reported.
  if (file.get() < 0)
    return {std::nullopt, errno == ENOENT || errno == ENOTDIR ? "" : std::strerror(errno)};
  struct stat st;
  if (::fstat(file.get(), &st) != 0) return {std::nullopt, std::strerror(errno)};
  if (!S_ISREG(st.st_mode)) return {std::nullopt, "not a regular file"};
  const std::string tooLarge = "larger than " + std::to_string(kMaxLectureTextBytes >> 20) + " MiB";
  if (static_cast<std::uint64_t>(st.st_size) > kMaxLectureTextBytes)
    return {std::nullopt, tooLarge};
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    // A signal that came before any data was read is no failure, so the read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {std::nullopt, std::strerror(errno)};
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
    // Checked as it is read too: the file may have grown since it was looked at.
    if (text.size() > kMaxLectureTextBytes) return {std::nullopt, tooLarge};
  }
  return {std::move(text), ""};
}

}  // namespace

void LineWarnings::add(std::string warning) {
  if (count++ == 0) first = std::move(warning);
}

std::string LineWarnings::summary() const {
  // With a count of 0 first is empty, and so is the summary. Two lines give the first and "(and 1
  // more line left out)", three give "(and 2 more lines left out)".
  if (count <= 1) return first;
  return first + " (and " + std::to_string(count - 1) + " more " + (count == 2 ? "line" : "lines") +
         " left out)";
}

std::map<int, ChapterTitle> ParseChapterTitles(const std::string& text, const std::string& name,
                                               int lastChapter, LineWarnings& warnings) {
  std::map<int, ChapterTitle> titles;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (Trim(line).empty()) return;
    // For "2|Title|Name" bar is 1 and second is 7, so the Russian title is the 5 characters from
    // 2. Without a first bar second is npos as well, and the line is refused before bar + 1 is
    // used to cut it.
    const std::size_t bar = line.find('|');
    const std::size_t second = bar == std::string_view::npos ? bar : line.find('|', bar + 1);
    const std::optional<int> chapter = ParseNumber(line.substr(0, bar));
    if (second == std::string_view::npos || !chapter || *chapter < 0 || *chapter > lastChapter) {
      warnings.add(Where(name, number) + "expected N|Russian title|English title, N from 0 to " +
                   std::to_string(lastChapter));
      return;
    }
    // A number given twice keeps its last line, without a warning. Further bars stay part of the
    // English title.
    titles[*chapter] = {std::string(Trim(line.substr(bar + 1, second - bar - 1))),
                        std::string(Trim(line.substr(second + 1)))};
  });
  return titles;
}

CaptionTexts ParseEnglishCaptions(const std::string& text, const std::string& name,
                                  LineWarnings& warnings) {
  CaptionTexts captions;
  // section is also the state: 0 before the first heading, the number inside a section, and -1
  // after a refused heading, whose text is then skipped without more warnings.
  int section = 0, window = 0;
  ForEachLine(text, [&](int number, std::string_view line) {
    const std::string_view content = Trim(line);
    if (content.starts_with("==")) {
      const std::optional<int> next = ParseNumber(content.substr(2));
      if (!next || *next <= section) {
        warnings.add(Where(name, number) + "expected == N, sections in increasing order");
        section = -1;  // the section's windows are left out
        return;
      }
      section = *next;
      window = 1;
    } else if (content == "--") {
      // A separator counts even when no text stands before it: after "== 2", two "--" and a line
      // of text, that line is {2, 3}, and windows 1 and 2 have no entry.
      if (section != 0) ++window;
    } else if (!content.empty() && section > 0) {
      captions[{section, window}].emplace_back(content);
    } else if (!content.empty() && section == 0) {
      warnings.add(Where(name, number) + "text before the first == N");
    }
  });
  return captions;
}

namespace {

// Reads one of the texts and parses it; a file that is there but cannot be taken, and lines
// that were left out, each make the file's one warning.
template <typename Parse>
bool ReadText(const std::string& path, Parse parse, std::vector<std::string>& warnings) {
  // The result says that the file was read, not that it held anything usable: a file whose lines
  // were all left out still gives true.
  const TextFile file = ReadTextFile(path);
  if (!file.text) {
    if (!file.refused.empty())
      warnings.push_back(path + ": " + file.refused + "; taken as missing");
    return false;
  }
  LineWarnings lines;
  parse(*file.text, lines);
  if (lines.count > 0) warnings.push_back(lines.summary());
  return true;
}

}  // namespace

LectureTexts ReadLectureTexts(const std::string& directory, const LectureShape& shape,
                              std::vector<std::string>& warnings) {
  LectureTexts texts;
  // Kept with the texts because russianTitle() falls back to the scene names.
  texts.shape = shape;
  const std::string chapters = directory + "/chapters.txt";
  const std::string english = directory + "/quintor.en.txt";
  texts.hasChapters = ReadText(
      chapters,
      [&](const std::string& text, LineWarnings& lines) {
        texts.chapters = ParseChapterTitles(text, chapters, shape.sceneCount(), lines);
      },
      warnings);
  texts.hasEnglish = ReadText(
      english,
      [&](const std::string& text, LineWarnings& lines) {
        texts.english = ParseEnglishCaptions(text, english, lines);
      },
      warnings);
  return texts;
}

// A line such as "3||Intro" leaves chapter 3 untitled here, though englishTitle(3) still gives
// "Intro".
bool LectureTexts::titled(int chapter) const {
  const auto found = chapters.find(chapter);
  return found != chapters.end() && !found->second.russian.empty();
}

std::string LectureTexts::russianTitle(int chapter) const {
  if (titled(chapter)) return chapters.at(chapter).russian;
  // Scene names are CP866 and the titles UTF-8, hence the conversion. A chapter outside the
  // lecture gives an empty title.
  return chapter == 0 ? std::string("title_screen") : cp866::toUtf8(shape.sceneName(chapter));
}

std::string LectureTexts::englishTitle(int chapter) const {
  const auto found = chapters.find(chapter);
  return found == chapters.end() ? std::string() : found->second.english;
}
