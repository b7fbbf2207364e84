// The window's title: the scene's number of 25 and its chapter title, the announced name
// without one, "paused" while paused; chapters.txt lines read leniently.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/sdl/window_title.h"
#include "support/run_program.h"

namespace {

TEST(WindowTitle, NamesTheScenePlaying) {
  const std::map<int, std::string> chapters = {{0, "Заставка"}, {7, "Загрузка кадра"}};
  struct Case {
    int scene;
    const char* announced;
    bool paused;
    std::string title;
  };
  // Scene 0 shows its chapter title without a number. Scene 8 has no entry in chapters, so its
  // announced name stands in.
  const Case cases[] = {
      {0, "", false, "quintor — Заставка"},
      {7, "scene_load_frame", false, "quintor — 7/25 Загрузка кадра"},
      {7, "scene_load_frame", true, "quintor — 7/25 Загрузка кадра — paused"},
      {8, "scene_select_object", false, "quintor — 8/25 scene_select_object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(WindowTitle(chapters, c.scene, c.announced, c.paused), c.title);
  }
  EXPECT_EQ(WindowTitle({}, 0, "", false), "quintor");
  EXPECT_EQ(WindowTitle({}, 0, "", true), "quintor — paused");
}

TEST(WindowTitle, ChapterLinesAreReadAndBadOnesPassedOver) {
  const std::string dir = MakeTempDir("chapters");
  ASSERT_FALSE(dir.empty());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. The first field is the scene and the second its title; a line with
  // one bar is enough, while a scene that is no number or lies above 25 drops its line.
  std::ofstream(dir + "/chapters.txt") << "0|Заставка|Title\n"
                                          "7|Загрузка кадра|Loading a frame\r\n"
                                          "x|Не номер|Not a number\n"
                                          "26|Лишняя|Too far\n"
                                          "no bars at all\n"
                                          "12|Раскладка\n";
  const std::map<int, std::string> chapters = LoadChapterTitles(dir + "/chapters.txt");
  EXPECT_EQ(chapters, (std::map<int, std::string>{
                          {0, "Заставка"}, {7, "Загрузка кадра"}, {12, "Раскладка"}}));
  // A missing file gives an empty map rather than an error, and with an empty map WindowTitle()
  // has no chapter titles to use.
  EXPECT_TRUE(LoadChapterTitles(dir + "/missing.txt").empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
