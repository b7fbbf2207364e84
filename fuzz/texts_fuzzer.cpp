// The host's texts beside the lecture: the input is chapters.txt, a zero byte, then
// quintor.en.txt (either may be empty or missing). Both are parsed as the host reads them,
// and every title asked for as the window, the progress and the recordings ask. Besides
// ending cleanly, what is kept must be what lecture_texts.h promises: chapters numbered 0
// to the last scene, captions numbered from 1, a warning line exactly when lines were left
// out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/lecture_texts.h"

namespace {

constexpr int kScenes = 25;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "quintor fuzz: lecture texts: %s\n", what);
  std::abort();
}

void CheckWarnings(const LineWarnings& warnings) {
  Require(warnings.count >= 0, "a negative count of lines left out");
  Require(warnings.summary().empty() == (warnings.count == 0),
          "a warning without lines left out, or lines left out without one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string chapters = input.substr(0, split);
  const std::string english = split == std::string::npos ? std::string() : input.substr(split + 1);

  LectureTexts texts;
  for (int scene = 1; scene <= kScenes; ++scene)
    texts.shape.sceneNames.push_back("scene_" + std::to_string(scene));
  LineWarnings chapterWarnings, englishWarnings;
  texts.chapters = ParseChapterTitles(chapters, "chapters.txt", kScenes, chapterWarnings);
  texts.english = ParseEnglishCaptions(english, "quintor.en.txt", englishWarnings);
  texts.hasChapters = true;
  texts.hasEnglish = split != std::string::npos;
  CheckWarnings(chapterWarnings);
  CheckWarnings(englishWarnings);
  for (const auto& [chapter, title] : texts.chapters)
    Require(chapter >= 0 && chapter <= kScenes, "a chapter outside the lecture");
  for (const auto& [place, lines] : texts.english)
    Require(place.first >= 1 && place.second >= 1, "a caption numbered below 1");
  for (int chapter = -1; chapter <= kScenes + 1; ++chapter) {
    Require(!texts.russianTitle(chapter).empty() || !texts.titled(chapter),
            "a titled chapter without its title");
    texts.englishTitle(chapter);
  }
  return 0;
}
