// The window's screenshots: named by the scene and the moment in it, written into the
// pictures folder that xdg-user-dirs names (else the working directory), a name taken
// getting a number.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "host/viewer_screenshot.h"
#include "support/temp_dir_test.h"

namespace fs = std::filesystem;

namespace {

// Checks how a screenshot gets its name, its folder and its file. The folder tests build a home
// directory inside a temporary one and pass their own environment, so the user's real settings
// play no part. Each step in them changes one file, folder or variable and asks again, so the
// steps depend on their order.
TEST(ViewerScreenshot, NamesSayTheSceneAndTheMomentInIt) {
  EXPECT_EQ(ScreenshotFileName(7, 12'345'678), "quintor-scene07-12.3s.png");
  EXPECT_EQ(ScreenshotFileName(25, 0), "quintor-scene25-0.0s.png");
  // Tenths are cut off, not rounded: 4.099999 s stays 4.0. Scene 0 is the title screen and has no
  // number.
  EXPECT_EQ(ScreenshotFileName(0, 4'099'999), "quintor-title-4.0s.png");
  EXPECT_EQ(ScreenshotFileName(3, 130'000'000), "quintor-scene03-130.0s.png");
}

class PicturesFolderTest : public TempDirTest {
 protected:
  PicturesFolderTest() : TempDirTest("pictures-folder") {}
  std::string folder() const {
    // Answers like getenv, with null for a variable not set. The pointer is into the map's own
    // string, so it holds only until that entry changes.
    return PicturesFolder([this](const char* name) -> const char* {
      const auto found = env.find(name);
      return found == env.end() ? nullptr : found->second.c_str();
    });
  }
  void dirs(const std::string& text, const std::string& config = ".config") const {
    fs::create_directories(path("home/" + config));
    put("home/" + config + "/user-dirs.dirs", text);
  }
  std::map<std::string, std::string> env;
};

TEST_F(PicturesFolderTest, IsXdgPicturesDirElseTheWorkingDirectory) {
  env["HOME"] = path("home");
  EXPECT_EQ(folder(), ".");  // no user-dirs.dirs
  fs::create_directories(path("home/Bilder"));
  dirs(
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(folder(), path("home/Bilder"));
  dirs("XDG_PICTURES_DIR=\"" + path("elsewhere") + "\"\n");
  EXPECT_EQ(folder(), ".");  // not a directory
  fs::create_directories(path("elsewhere"));
  EXPECT_EQ(folder(), path("elsewhere"));
  dirs("XDG_PICTURES_DIR=\"$HOME/\"\n");
  EXPECT_EQ(folder(), ".");  // the home directory itself: none of its own
  dirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "cfg");
  // The file in .config still names the bare home directory, which gives ".", so Bilder can only
  // come from the file in cfg.
  env["XDG_CONFIG_HOME"] = path("home/cfg");
  EXPECT_EQ(folder(), path("home/Bilder"));
  // The file in cfg is still found, but its $HOME has nothing to stand for.
  env.erase("HOME");
  EXPECT_EQ(folder(), ".");
}

TEST_F(PicturesFolderTest, ATakenNameGetsANumberAndAFailureItsReason) {
  Frame picture;
  picture.index[0] = 3;
  std::string error;
  const std::string first = SaveViewerScreenshot(picture, dir_, 4, 2'500'000, &error);
  EXPECT_EQ(first, dir_ + "/quintor-scene04-2.5s.png") << error;
  const std::string second = SaveViewerScreenshot(picture, dir_, 4, 2'500'000, &error);
  EXPECT_EQ(second, dir_ + "/quintor-scene04-2.5s-2.png") << error;
  EXPECT_TRUE(fs::exists(first) && fs::exists(second));
  // A missing folder is not created: the name comes back empty and error says why.
  EXPECT_EQ(SaveViewerScreenshot(picture, path("missing"), 4, 0, &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
