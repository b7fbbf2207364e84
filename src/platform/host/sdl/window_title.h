#pragma once
// The window's title names the scene playing: "quintor — 7/25 Загрузка кадра", from the
// lecture's chapter titles (chapters.txt, a line "N|Russian|English" per scene, N 0 for the
// title screen) or, without them, the name the program announced; "paused" while paused.

#include <map>
#include <string>
#include <string_view>

// Russian chapter titles (UTF-8) by scene number; empty when the file cannot be read. Lines
// that do not have the form are passed over.
std::map<int, std::string> LoadChapterTitles(const std::string& hostPath);

// scene: 0 before the first; announced: the program's name of the scene (CP866).
std::string WindowTitle(const std::map<int, std::string>& chapters, int scene,
                        std::string_view announced, bool paused);
