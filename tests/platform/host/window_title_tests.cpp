// The window's title: the scene's number of all and its chapter title, the scene's own name
// without one, "paused" while paused; the titles as the lecture's texts were read for the
// recordings too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/sdl/window_title.h"
#include "support/run_program.h"

namespace {

// Checks the title built from a scene number, the pause and the lecture's texts, first with texts
// filled in by hand and then with texts read from a chapter file. Both use this shape of 25
// scenes, where scene n has its name at index n - 1, so scenes 7 and 8 have names of their own to
// fall back on.
LectureShape TwentyFiveScenes() {
  LectureShape shape;
  shape.sceneNames.assign(25, "scene");
  shape.sceneNames[6] = "scene_load_frame";
  shape.sceneNames[7] = "scene_select_object";
  return shape;
}

TEST(WindowTitle, NamesTheScenePlaying) {
  LectureTexts texts;
  texts.shape = TwentyFiveScenes();
  // Scene 8 has no chapter here, so its title falls back to sceneNames[7].
  texts.chapters = {{0, {"Заставка", "Title screen"}}, {7, {"Загрузка кадра", "Loading"}}};
  struct Case {
    int scene;
    bool paused;
    std::string title;
  };
  const Case cases[] = {
      {0, false, "quintor — Заставка"},
      {7, false, "quintor — 7/25 Загрузка кадра"},
      {7, true, "quintor — 7/25 Загрузка кадра — paused"},
      {8, false, "quintor — 8/25 scene_select_object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(WindowTitle(texts, c.scene, c.paused), c.title);
  }
  // Without chapters scene 0 has no name to fall back on, and the program's name stands alone.
  LectureTexts none;
  none.shape = TwentyFiveScenes();
  EXPECT_EQ(WindowTitle(none, 0, false), "quintor");
  EXPECT_EQ(WindowTitle(none, 0, true), "quintor — paused");
  EXPECT_EQ(WindowTitle(none, 7, false), "quintor — 7/25 scene_load_frame");
}

TEST(WindowTitle, TakesTheTitlesAsTheLecturesTextsReadThem) {
  const std::string dir = MakeTempDir("chapters");
  ASSERT_FALSE(dir.empty());
  // The second line ends in CR LF, which must not spoil its reading. The third has two fields
  // instead of three, so scene 8 keeps its own name and the one warning expected below is for this
  // line.
  std::ofstream(dir + "/chapters.txt") << "0|Заставка|Title\n"
                                          "7|Загрузка кадра|Loading a frame\r\n"
                                          "8|Без английского\n";  // not a chapter line
  std::vector<std::string> warnings;
  const LectureTexts texts = ReadLectureTexts(dir, TwentyFiveScenes(), warnings);
  EXPECT_EQ(WindowTitle(texts, 7, false), "quintor — 7/25 Загрузка кадра");
  EXPECT_EQ(WindowTitle(texts, 8, false), "quintor — 8/25 scene_select_object");
  EXPECT_EQ(warnings.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
