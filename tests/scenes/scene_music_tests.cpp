// The music and slide scenes on their own, over the frame editor's screen: the music editor
// shows the finished play string under the "Музыка" box, saves it as chish.ms whatever
// was typed and plays it; the player plays what chish.ms holds, or the melody it still
// has when the file cannot be read; the slide is drawn and nothing else is left on the
// screen. Every scene leaves the editor's screen as it found it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "bus/bus.h"
#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "editor/editor_screen.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/status_bar.h"
#include "media/music_editor_screen.h"
#include "media/pcx_picture.h"
#include "media/speaker_tone.h"
#include "media/sub_menu.h"
#include "scenes/scene_fixture.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "speaker/speaker.h"
#include "support/run_program.h"
#include "support/screen_when.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"
#include "ui/file_selector.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMelody = "O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8";

// A tone as heard: the divisor the speaker was given (0 silent) and how long it sounded.
struct Heard {
  int divisor;
  int ms;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << "{divisor " << h.divisor << ", " << h.ms << " ms}";
}

Heard Tone(int hz, int ms) {
  return {speakerDivisor(static_cast<std::uint16_t>(hz)), ms};
}

// The melody's eleven tones: a note repeated at one pitch sounds as one tone.
const std::vector<Heard> kMelodyTones = {
    Tone(329, 262), Tone(261, 262), Tone(329, 262), Tone(261, 262), Tone(349, 262), Tone(329, 262),
    Tone(293, 525), Tone(196, 786), Tone(220, 131), Tone(246, 131), Tone(261, 786)};

class ToneLog : public AudioSink {
 public:
  void tone(std::uint64_t timeUs, double hz) override { changes.push_back({timeUs, hz}); }
  // Every tone up to the last change, which must be the speaker switched off.
  std::vector<Heard> Heards() const {
    std::vector<Heard> heard;
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
      const double hz = changes[i].hz;
      heard.push_back({hz == 0 ? 0 : static_cast<int>(kTimerInputHz / hz + 0.5),
                       static_cast<int>((changes[i + 1].timeUs - changes[i].timeUs) / 1000)});
    }
    return heard;
  }
  bool EndsSilent() const { return !changes.empty() && changes.back().hz == 0; }

  struct Change {
    std::uint64_t timeUs;
    double hz;
  };
  std::vector<Change> changes;
};

using Region = std::vector<std::uint8_t>;

Region RegionOf(const Frame& picture, int x1, int y1, int x2, int y2) {
  Region colours;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      colours.push_back(picture.index[static_cast<std::size_t>(y * Frame::kWidth + x)]);
  return colours;
}

class SceneMusicTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    drawEditorScreen();
    DrawMenuBar();
    machine.composeVisible(editorPicture);
    machine.speaker().addSink(&tones);
  }
  void TearDown() override {
    machine.speaker().removeSink(&tones);
    FrameTest::TearDown();
  }

  // The visible picture of a bar after the caller has drawn into it.
  template <class Draw>
  Region Drawn(int x1, int y1, int x2, int y2, Draw draw) {
    draw();
    Frame picture;
    machine.composeVisible(picture);
    return RegionOf(picture, x1, y1, x2, y2);
  }
  Region PlayStringShown(const std::string& text) {
    return Drawn(10, 300, 600, 320, [&] { showPlayString(text); });
  }
  Region FileNameShown(const std::string& path) {
    return Drawn(34, 13, 600, 32, [&] { showMusicFileName(path); });
  }

  // Pixels of the visible picture that differ from the editor's screen before the scene,
  // outside the pointer's coordinates in the status row (every glide over the editor
  // updates them) and outside the rectangle kept (x1, y1, x2, y2).
  int ChangedOutside(int x1 = 0, int y1 = 0, int x2 = -1, int y2 = -1) {
    Frame now;
    machine.composeVisible(now);
    int changed = 0;
    for (int y = 0; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) {
        const bool kept =
            (x >= x1 && x <= x2 && y >= y1 && y <= y2) || (x >= kCoordinatesX && y >= kStatusRowY);
        const auto at = static_cast<std::size_t>(y * Frame::kWidth + x);
        changed += !kept && now.index[at] != editorPicture.index[at] ? 1 : 0;
      }
    }
    return changed;
  }
  static constexpr int kCoordinatesX = 400, kStatusRowY = 322;

  Frame editorPicture;
  ToneLog tones;
};

class SceneMusicEditor : public SceneMusicTest, public ::testing::WithParamInterface<int> {};

TEST_P(SceneMusicEditor, TheFinishedMelodyIsSavedUnderItsOwnNameAndPlayed) {
  demo.stepCount = static_cast<std::uint16_t>(GetParam());
  // The box is on the screen once its script has typed CHIS.
  ScreenWhen inBox(machine, [] {
    const std::size_t left = script.scriptText.size();
    return left > 0 && left <= 5;
  });
  ScreenWhen playing(machine, [this] { return machine.speaker().soundingHz() != 0; });
  scene_music_editor();
  ASSERT_TRUE(inBox.taken);
  ASSERT_TRUE(playing.taken);

  EXPECT_EQ(answer.answerText.str(), kMelody);
  EXPECT_EQ(tones.Heards(), kMelodyTones);
  EXPECT_TRUE(tones.EndsSilent());
  const std::vector<std::uint8_t> saved = HostFile("chish.ms");
  ASSERT_EQ(saved.size(), 256u);
  EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 1 + saved[0]), kMelody);
  EXPECT_FALSE(fs::exists(HostPath("CHISH")));

  // The editor's screen is back, decorations on, the pointer off.
  EXPECT_TRUE(statusBar.editorVisible);
  EXPECT_FALSE(pointer.spriteShown);
  EXPECT_EQ(ChangedOutside(), 0);

  // Under the box: the whole play string and the name the editor started with; a panel
  // in the middle of the screen. While it plays: the saved file's name.
  EXPECT_EQ(RegionOf(inBox.picture, 10, 300, 600, 320), PlayStringShown(kMelody));
  EXPECT_EQ(RegionOf(inBox.picture, 34, 13, 600, 32), FileNameShown("C:\\noname.ms"));
  int panel = 0;
  for (std::uint8_t c : RegionOf(inBox.picture, 260, 150, 380, 180)) panel += c == 3 ? 1 : 0;
  EXPECT_GT(panel, 1000);
  EXPECT_EQ(RegionOf(playing.picture, 34, 13, 600, 32), FileNameShown("C:\\chish.ms"));
  EXPECT_EQ(RegionOf(playing.picture, 10, 300, 600, 320), PlayStringShown(kMelody));
}

// With one step every glide is a jump; the melody, the file and the screen are the same.
INSTANTIATE_TEST_SUITE_P(StepCounts, SceneMusicEditor, ::testing::Values(30, 1));

// What chish.ms holds when the player starts, and what is heard. The melody left from
// before is "L16 C", a sixteenth of C at octave 1.
struct PlayCase {
  const char* name;
  std::vector<std::uint8_t> file;  // empty: no file
  std::string played;              // the play string that ends in answerText
  Heard heard;
};

std::vector<std::uint8_t> Record(const std::string& s) {
  std::vector<std::uint8_t> record(256, 0xEE);
  record[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), record.begin() + 1);
  return record;
}

void PrintTo(const PlayCase& c, std::ostream* out) {
  *out << c.name;
}

class SceneMusicPlay : public SceneMusicTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SceneMusicPlay, PlaysTheFileOrTheMelodyItStillHas) {
  const PlayCase& c = GetParam();
  if (!c.file.empty()) WriteHostFile("chish.ms", c.file);
  answer.answerText = "L16 C";
  scene_music_play();
  EXPECT_EQ(answer.answerText.str(), c.played);
  EXPECT_EQ(tones.Heards(), std::vector{c.heard});
  EXPECT_TRUE(tones.EndsSilent());
  // The file is only read.
  EXPECT_EQ(fs::exists(HostPath("chish.ms")), !c.file.empty());
  if (!c.file.empty()) {
    EXPECT_EQ(HostFile("chish.ms"), c.file);
  }
  EXPECT_TRUE(pointer.spriteShown);
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  EXPECT_EQ(ChangedOutside(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SceneMusicPlay,
    ::testing::Values(
        PlayCase{"OneRecord", Record("L16 A"), "L16 A", Tone(220, 131)},
        PlayCase{"NoFile", {}, "L16 C", Tone(130, 131)},
        PlayCase{"ShorterThanARecord", {5, 'L', '1', '6', ' ', 'A'}, "L16 C", Tone(130, 131)}),
    [](const ::testing::TestParamInfo<PlayCase>& p) { return std::string(p.param.name); });

class ScenePcxImages : public SceneMusicTest {};

// The slide is drawn at (140, 70) and the pointer ends there; the sub-menu, the pull-down,
// the file selector, the outline and the pointer's glides leave nothing behind.
TEST_F(ScenePcxImages, OnlyTheSlideStaysOnTheEditorsScreen) {
  fs::copy_file(StageDir() + "/250gto.pcx", HostPath("250gto.pcx"));
  PcxInfo info;
  ASSERT_EQ(readPcxInfo("250gto.pcx", info), kPcxOk);
  scene_pcx_images();
  EXPECT_EQ(pointer.pointerX, 140);
  EXPECT_EQ(pointer.pointerY, 70);
  EXPECT_TRUE(pointer.spriteShown);
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  const std::vector<std::uint8_t> shown = PageBytes(0);
  ASSERT_EQ(drawPcx("250gto.pcx", 140, 70, false), kPcxOk);
  EXPECT_TRUE(PageBytes(0) == shown);
  // Outside the picture, the editor's screen as it was.
  EXPECT_EQ(ChangedOutside(140, 70, 140 + info.pictureWidth - 1, 70 + info.pictureHeight - 1), 0);
  EXPECT_TRUE(fs::exists(HostPath("250gto.pcx")));
}

}  // namespace
