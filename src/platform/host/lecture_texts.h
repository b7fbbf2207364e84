#pragma once
// The texts beside the lecture that the recordings need, read from the program's data
// directory: the chapter titles (chapters.txt: "N|Russian title|English title", N = 0 for the
// title screen and 1 to 25 for the scenes) and the English text of every caption window
// (quintor.en.txt: "== N" starts section N, "--" separates its windows, the lines between
// are a window's text). Both are UTF-8; lines beginning with "#" are comments.

#include <map>
#include <string>
#include <utility>
#include <vector>

struct ChapterTitle {
  std::string russian;
  std::string english;
};

// The captions' lines, by section and window number (from 1).
using CaptionTexts = std::map<std::pair<int, int>, std::vector<std::string>>;

struct LectureTexts {
  std::map<int, ChapterTitle> chapters;
  CaptionTexts english;
  bool hasChapters = false;  // chapters.txt was there
  bool hasEnglish = false;   // quintor.en.txt was there
};

// Parses the two files' text; each line that does not fit its file's form adds a warning
// (the file's name and line number and what was expected) and is left out.
std::map<int, ChapterTitle> ParseChapterTitles(const std::string& text, const std::string& name,
                                               std::vector<std::string>& warnings);
CaptionTexts ParseEnglishCaptions(const std::string& text, const std::string& name,
                                  std::vector<std::string>& warnings);

// Reads both files from directory; a missing file leaves its part empty.
LectureTexts ReadLectureTexts(const std::string& directory, std::vector<std::string>& warnings);
