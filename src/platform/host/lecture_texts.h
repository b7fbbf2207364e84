#pragma once
// The texts beside the lecture, read from the program's data directory once for the whole
// host (the window's title, the progress, the recordings and the page): the chapter titles
// (chapters.txt: "N|Russian title|English title", N = 0 for the title screen and 1 to the
// last scene for the scenes) and the English text of every caption window (quintor.en.txt:
// "== N" starts section N, "--" separates its windows, the lines between are a window's
// text). Both are UTF-8; lines beginning with "#" are comments.
//
// They are read as the DOS layer reads its files: a regular file only, opened without
// blocking and checked once open, of at most 1 MiB; anything else (a FIFO, a device, a
// directory, a file too large) is taken as missing, with one warning saying so. A file's
// lines that do not fit its form are left out, with one warning for all of them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/lecture_shape.h"

struct ChapterTitle {
  std::string russian;
  std::string english;
};

// The captions' lines, by section and window number (from 1).
using CaptionTexts = std::map<std::pair<int, int>, std::vector<std::string>>;

struct LectureTexts {
  LectureShape shape;  // the scenes the chapters are of
  std::map<int, ChapterTitle> chapters;
  CaptionTexts english;
  bool hasChapters = false;  // chapters.txt was there
  bool hasEnglish = false;   // quintor.en.txt was there

  // The title of chapter n (0 the title screen, then the scenes) in UTF-8: the Russian one
  // of chapters.txt, else the scene's own name ("title_screen" for the title screen).
  std::string russianTitle(int chapter) const;
  // The English title of chapters.txt; empty without one.
  std::string englishTitle(int chapter) const;
  // Whether chapters.txt gives chapter n a Russian title.
  bool titled(int chapter) const;
};

// The lines of a file left out: the first of them with its place (the file's name, the
// line number) and what was expected there, and how many there were.
struct LineWarnings {
  std::string first;
  int count = 0;

  void add(std::string warning);
  // One line for the user; empty when no line was left out.
  std::string summary() const;
};

// Parses the two files' text; each line that does not fit its file's form is left out and
// counted in warnings. Chapters go from 0 to lastChapter.
std::map<int, ChapterTitle> ParseChapterTitles(const std::string& text, const std::string& name,
                                               int lastChapter, LineWarnings& warnings);
CaptionTexts ParseEnglishCaptions(const std::string& text, const std::string& name,
                                  LineWarnings& warnings);

// The most either file may hold; the lecture's own are a few kilobytes.
inline constexpr std::size_t kMaxLectureTextBytes = 1 << 20;

// Reads both files from directory for the lecture of shape, adding at most one warning
// per file; a missing file leaves its part empty.
LectureTexts ReadLectureTexts(const std::string& directory, const LectureShape& shape,
                              std::vector<std::string>& warnings);
