/*
 * Reads chapter names into a map by scene number and builds the title from that map, the announced
 * name and the pause state. A chapter name found in the map takes precedence over the announced
 * one.
 */
#include "host/sdl/window_title.h"

#include <charconv>
#include <fstream>

#include "types/cp866.h"

namespace {

constexpr int kSceneCount = 25;
constexpr std::string_view kProgram = "quintor";
constexpr std::string_view kDash = " \u2014 ";

}  // namespace

std::map<int, std::string> LoadChapterTitles(const std::string& hostPath) {
  std::map<int, std::string> titles;
  std::ifstream in(hostPath);
  std::string line;
  while (std::getline(in, line)) {
    // Without a second bar the name runs to the end of the line and would take the carriage return
    // with it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    const std::size_t end = line.find('|', bar + 1);
    int scene = -1;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + bar, scene);
    // The number must fill the whole field: "7|A|B" gives scene 7 the name "A", while "7 |A|B" is
    // passed over.
    if (ec != std::errc() || ptr != line.data() + bar || scene < 0 || scene > kSceneCount) continue;
    const std::string russian =
        line.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    if (!russian.empty()) titles[scene] = russian;
  }
  return titles;
}

std::string WindowTitle(const std::map<int, std::string>& chapters, int scene,
                        std::string_view announced, bool paused) {
  std::string title(kProgram);
  const auto chapter = chapters.find(scene);
  std::string name = chapter != chapters.end() ? chapter->second : cp866::toUtf8(announced);
  if (scene > 0) {
    title += std::string(kDash) + std::to_string(scene) + "/" + std::to_string(kSceneCount);
    if (!name.empty()) title += " " + name;
  } else if (!name.empty()) {
    title += std::string(kDash) + name;
  }
  if (paused) title += std::string(kDash) + "paused";
  return title;
}
