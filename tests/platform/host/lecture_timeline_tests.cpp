// What a run showed and when: chapters at the scenes' starts and the title screen's, with
// their titles or the scenes' own names, captions from shown to hidden with their English,
// and every time counted from the moment the recordings started.

#include <gtest/gtest.h>

#include "host/lecture_timeline.h"
#include "types/cp866.h"

namespace {

std::vector<std::string> Cp866(std::initializer_list<const char*> lines) {
  std::vector<std::string> out;
  for (const char* line : lines) out.push_back(cp866::fromUtf8Lossy(line, '?'));
  return out;
}

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() : timeline(machine, Texts()) {}
  static LectureTexts Texts() {
    LectureTexts texts;
    texts.shape.sceneNames = {"scene_frame_designer", "scene_clear_frame", "scene_draw_lines"};
    texts.chapters[0] = {"Заставка", "Title screen"};
    texts.chapters[2] = {"Очистка", "Clearing"};
    texts.english[{1, 1}] = {"Welcome!"};
    texts.hasChapters = texts.hasEnglish = true;
    return texts;
  }
  void wait(int ms) { machine.delayMs(static_cast<std::uint32_t>(ms)); }
  Machine machine;
  LectureTimeline timeline;
};

TEST_F(TimelineTest, ChaptersRunFromEachStartToTheNextWithTheirTitles) {
  wait(100);
  timeline.titleScreenShown();
  wait(1000);
  timeline.sceneStarted(1);
  wait(2000);
  timeline.sceneStarted(2);
  timeline.sceneStarted(3);  // no time at all
  wait(500);
  timeline.titleScreenShown();
  timeline.finish(machine.nowUs() + 250'000, 0);
  const std::vector<Chapter>& c = timeline.chapters();
  ASSERT_EQ(c.size(), 5u);
  const struct {
    int scene;
    std::uint64_t startUs, endUs;
    const char* title;
    const char* english;
  } expected[] = {{0, 0, 1'100'000, "Заставка", "Title screen"},
                  {1, 1'100'000, 3'100'000, "scene_frame_designer", ""},
                  {2, 3'100'000, 3'100'000, "Очистка", "Clearing"},
                  {3, 3'100'000, 3'600'000, "scene_draw_lines", ""},
                  {0, 3'600'000, 3'850'000, "Заставка", "Title screen"}};
  for (std::size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].scene, expected[i].scene);
    EXPECT_EQ(c[i].startUs, expected[i].startUs);  // the first starts at 0 however late
    EXPECT_EQ(c[i].endUs, expected[i].endUs);
    EXPECT_EQ(c[i].title, expected[i].title);
    EXPECT_EQ(c[i].english, expected[i].english);
  }
}

TEST_F(TimelineTest, CaptionsLastFromShownToHiddenOrToTheNextOrTheEnd) {
  timeline.captionShown(1, 1, Cp866({"  Добро пожаловать!  ", "", "вторая строка"}));
  wait(2000);
  timeline.captionHidden();
  timeline.captionHidden();  // hidden twice: once is what counts
  wait(300);
  timeline.captionShown(1, 2, Cp866({"Без скрытия"}));
  wait(700);
  timeline.captionShown(2, 1, Cp866({"Мгновение"}));  // the one before ends here
  timeline.captionHidden();                           // shown no time at all: left out
  timeline.captionShown(2, 2, Cp866({"   "}));        // no text: left out
  wait(100);
  timeline.captionShown(3, 1, Cp866({"До конца"}));
  wait(400);
  timeline.finish(machine.nowUs(), 0);
  const std::vector<Cue>& cues = timeline.cues();
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].russian, (std::vector<std::string>{"Добро пожаловать!", "вторая строка"}));
  EXPECT_EQ(cues[0].english, (std::vector<std::string>{"Welcome!"}));
  EXPECT_EQ(cues[0].startUs, 0u);
  EXPECT_EQ(cues[0].endUs, 2'000'000u);
  EXPECT_EQ(cues[1].section, 1);
  EXPECT_EQ(cues[1].window, 2);
  EXPECT_TRUE(cues[1].english.empty());
  EXPECT_EQ(cues[1].startUs, 2'300'000u);
  EXPECT_EQ(cues[1].endUs, 3'000'000u);
  EXPECT_EQ(cues[2].section, 3);
  EXPECT_EQ(cues[2].startUs, 3'100'000u);
  EXPECT_EQ(cues[2].endUs, 3'500'000u);
}

// With --start the recordings begin at the start moment: what ended before it is left
// out, what was going on then begins at 0.
TEST_F(TimelineTest, TimesCountFromTheStartOfTheRecordings) {
  timeline.titleScreenShown();
  timeline.captionShown(1, 1, Cp866({"Раньше"}));
  wait(1000);
  timeline.captionHidden();
  timeline.sceneStarted(1);
  wait(1000);
  timeline.captionShown(3, 1, Cp866({"Через начало"}));
  wait(1000);  // the recordings start in the middle of it, at 2.5 s
  timeline.captionHidden();
  timeline.sceneStarted(2);
  wait(1000);
  timeline.finish(machine.nowUs(), 2'500'000);
  const std::vector<Chapter>& c = timeline.chapters();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].scene, 1);
  EXPECT_EQ(c[0].startUs, 0u);
  EXPECT_EQ(c[0].endUs, 500'000u);
  EXPECT_EQ(c[1].scene, 2);
  EXPECT_EQ(c[1].startUs, 500'000u);
  EXPECT_EQ(c[1].endUs, 1'500'000u);
  const std::vector<Cue>& cues = timeline.cues();
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].section, 3);
  EXPECT_EQ(cues[0].startUs, 0u);
  EXPECT_EQ(cues[0].endUs, 500'000u);
}

}  // namespace
