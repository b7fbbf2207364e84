/*
 * Finds the folder for the viewer's screenshots, builds a file name from scene and time, and
 * writes the picture there as a PNG. The environment comes in through a function, so the folder
 * search can run on given values; the overload without arguments passes the process's own. Any
 * doubt about the folder ends in the working directory, not in an error, while a failed save gives
 * an empty path.
 */
#include "host/viewer_screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "host/recorders/png_writer.h"

namespace fs = std::filesystem;

namespace {

// The value of XDG_PICTURES_DIR="..." in the text of user-dirs.dirs, with $HOME expanded;
// empty when the file does not set it. The file is written by xdg-user-dirs-update: one
// assignment a line, the value in double quotes, relative to $HOME or absolute.
std::string PicturesDirIn(std::istream& dirs, const std::string& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::string line, found;
  while (std::getline(dirs, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    const std::size_t from = start + kKey.size();
    const std::size_t end = line.find('"', from);
    if (end == std::string::npos) continue;
    std::string value = line.substr(from, end - from);
    // Dropping the five characters of $HOME keeps the slash: with home /home/u, $HOME/Pictures
    // becomes /home/u/Pictures. The caller has checked that home is absolute, so the result passes
    // the next test.
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (value.starts_with('/')) found = value;  // the last assignment counts, as in a shell
  }
  return found;
}

}  // namespace

std::string PicturesFolder(const std::function<const char*(const char*)>& getenv) {
  const char* home = getenv("HOME");
  if (!home || *home != '/') return ".";
  const char* config = getenv("XDG_CONFIG_HOME");
  const fs::path configDir =
      config && *config == '/' ? fs::path(config) : fs::path(home) / ".config";
  std::ifstream dirs(configDir / "user-dirs.dirs");
  if (!dirs) return ".";
  const std::string folder = PicturesDirIn(dirs, home);
  std::error_code ec;
  // The comparison is of the directories themselves, not of their spelling, so "$HOME/" counts as
  // the home directory too. With ec given, a failed check answers false and does not throw.
  if (folder.empty() || !fs::is_directory(folder, ec) || fs::equivalent(folder, home, ec))
    return ".";
  return folder;
}

std::string PicturesFolder() {
  return PicturesFolder([](const char* name) { return std::getenv(name); });
}

std::string ScreenshotFileName(int scene, std::uint64_t inSceneUs) {
  char moment[32];
  // The integer division cuts to whole tenths before printing, so the name never runs ahead of the
  // moment: 12,390,000 us gives 123, then 12.3, where rounding would give 12.4.
  std::snprintf(moment, sizeof moment, "%.1fs", static_cast<double>(inSceneUs / 100'000) / 10);
  char name[64];
  if (scene > 0) {
    std::snprintf(name, sizeof name, "quintor-scene%02d-%s.png", scene, moment);
  } else {
    std::snprintf(name, sizeof name, "quintor-title-%s.png", moment);
  }
  return name;
}

std::string SaveViewerScreenshot(const Frame& picture, const std::string& folder, int scene,
                                 std::uint64_t inSceneUs, std::string* error) {
  const std::string name = ScreenshotFileName(scene, inSceneUs);
  const std::string stem = name.substr(0, name.size() - 4);
  std::error_code ec;
  for (int n = 1; n <= 999; ++n) {
    const fs::path path =
        fs::path(folder) / (n == 1 ? name : stem + "-" + std::to_string(n) + ".png");
    // The link itself is looked at, not its target, so a dangling link also counts as a taken
    // name.
    if (fs::exists(fs::symlink_status(path, ec))) continue;
    if (!WritePng(picture, path.string(), error)) return {};
    return path.string();
  }
  if (error) *error = folder + ": every name for " + name + " is taken";
  return {};
}
