#pragma once
// The texts beside the lecture, read from the program's data directory once for the whole
// host (the window's title, the progress, the recordings and the page): the chapter titles
// (chapters.txt: "N|Russian title|English title", N = 0 for the title screen and 1 to the
// last scene for the scenes) and the English text of every caption window (quintor.en.txt:
// "== N" starts section N, "--" separates its windows, the lines between are a window's
// text). Both are UTF-8; lines beginning with "#" are comments.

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

// Parses the two files' text; each line that does not fit its file's form adds a warning
// (the file's name and line number and what was expected) and is left out. Chapters go
// from 0 to lastChapter.
std::map<int, ChapterTitle> ParseChapterTitles(const std::string& text, const std::string& name,
                                               int lastChapter, std::vector<std::string>& warnings);
CaptionTexts ParseEnglishCaptions(const std::string& text, const std::string& name,
                                  std::vector<std::string>& warnings);

// Reads both files from directory for the lecture of shape; a missing file leaves its
// part empty.
LectureTexts ReadLectureTexts(const std::string& directory, const LectureShape& shape,
                              std::vector<std::string>& warnings);
