#pragma once
// The window's screenshot key: the picture on the emulated screen (the lecture's 640x350,
// without what the window draws over it) saved as a PNG file in the user's pictures folder,
// named by the scene and the moment in it: quintor-scene07-12.3s.png for 12.3 s into scene
// 7, quintor-title-4.0s.png for the title screen before the first scene; a name already
// taken gets -2, -3, ...

#include <cstdint>
#include <functional>
#include <string>

#include "ega/frame.h"

// The pictures folder as xdg-user-dir PICTURES names it: XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), "$HOME/..." as the home
// directory's. The working directory (".") when it names none, names the home directory
// itself, or names one that is not a directory. getenv: how the environment is read.
std::string PicturesFolder(const std::function<const char*(const char*)>& getenv);
std::string PicturesFolder();

// The file name of a screenshot of scene (0: before the first one) at inSceneUs into it.
std::string ScreenshotFileName(int scene, std::uint64_t inSceneUs);

// Writes picture into folder under the scene's and moment's name, the first such name not
// taken; returns the path written, empty with the reason in error when it cannot.
std::string SaveViewerScreenshot(const Frame& picture, const std::string& folder, int scene,
                                 std::uint64_t inSceneUs, std::string* error);
