// When a run shows and records: a start moment keeps the viewer and the recordings dark
// while the virtual clock runs ahead, then they join with the picture on the screen and the
// recordings count from there; the viewer's next scene goes ahead and shows again at that
// scene's start; a jump back ends the run with the scene to replay up to.

#include <gtest/gtest.h>

#include "announce/announcements.h"
#include "ega/ega.h"
#include "host/replay.h"
#include "host/run_control.h"
#include "speaker/speaker.h"

namespace {

constexpr int kScenes = 25;

struct SinkLog : FrameSink, AudioSink {
  void frame(const Frame& picture, std::uint64_t timeUs) override {
    frames.push_back(timeUs);
    lastPicture = 0;  // the first eight pixels as the byte the program wrote there
    for (int i = 0; i < 8; ++i)
      if (picture.index[static_cast<std::size_t>(i)] != 0) lastPicture |= 0x80 >> i;
  }
  void tone(std::uint64_t timeUs, double hz) override { tones.emplace_back(timeUs, hz); }
  std::vector<std::uint64_t> frames;
  std::vector<std::pair<std::uint64_t, double>> tones;
  std::uint8_t lastPicture = 0;
};

void Beep(Machine& m, bool on) {
  m.outb(0x43, 0xB6);
  m.outb(0x42, 0x00);
  m.outb(0x42, 0x10);
  m.outb(0x61, on ? 0b11 : 0);
}

// As the program's scene driver: the announcement, then a safe point.
void StartScene(Machine& m, int scene) {
  AnnounceScene(scene);
  m.safePoint();
}

// A stand-in for the program: each scene draws and waits its seconds.
void PlayScenes(Machine& m, int count, std::uint32_t sceneMs) {
  for (int scene = 1; scene <= count; ++scene) {
    StartScene(m, scene);
    m.ega().cpuWrite(0, static_cast<std::uint8_t>(scene));
    m.delayMs(sceneMs);
  }
}

class RunControlTest : public ::testing::Test {
 protected:
  void SetUp() override { machine.ega().setMode(Ega::Mode::Graphics640x350); }
  void start(std::optional<RunMoment> when, bool realtime = false) {
    control = std::make_unique<RunControl>(machine, when, realtime, kScenes);
    machine.addClockListener(control.get());
    AddAnnouncementListener(control.get());
    control->addViewer(&viewer, &viewer);
    control->addRecording(static_cast<FrameSink*>(&recording));
    control->addRecording(static_cast<AudioSink*>(&recording));
  }
  void TearDown() override {
    if (!control) return;
    machine.removeClockListener(control.get());
    RemoveAnnouncementListener(control.get());
  }
  // Scenes first .. last, each drawing and waiting a tenth of a second.
  void PlayScenesFrom(int first, int last) {
    for (int scene = first; scene <= last; ++scene) {
      StartScene(machine, scene);
      machine.ega().cpuWrite(0, static_cast<std::uint8_t>(scene));
      machine.delayMs(100);
    }
  }
  Machine machine;  // virtual clock
  SinkLog viewer, recording;
  std::unique_ptr<RunControl> control;
};

TEST_F(RunControlTest, WithoutAStartMomentEverythingShowsFromTheStart) {
  start(std::nullopt);
  EXPECT_TRUE(control->started());
  PlayScenes(machine, 2, 100);
  EXPECT_FALSE(viewer.frames.empty());
  EXPECT_EQ(recording.frames, viewer.frames);
  EXPECT_EQ(control->recordingUs(150'000), 150'000u);
}

TEST_F(RunControlTest, AStartInSecondsShowsAndRecordsFromThatMomentCountingFromIt) {
  start(RunMoment{0, 250'000});
  Beep(machine, true);
  PlayScenes(machine, 3, 100);
  Beep(machine, false);
  ASSERT_TRUE(control->started());
  EXPECT_EQ(control->startUs(), 250'000u);
  ASSERT_FALSE(viewer.frames.empty());
  EXPECT_GE(viewer.frames.front(), 250'000u);  // the viewer sees machine time
  ASSERT_FALSE(recording.frames.empty());
  EXPECT_EQ(recording.frames.front(), 0u);  // the recording starts with the picture at 0
  EXPECT_EQ(recording.lastPicture, 3);
  // The tone sounding at the start moment is the recording's first; then the one after.
  ASSERT_EQ(recording.tones.size(), 2u);
  EXPECT_EQ(recording.tones[0].first, 0u);
  EXPECT_GT(recording.tones[0].second, 0);
  EXPECT_EQ(recording.tones[1], std::make_pair(std::uint64_t{50'000}, 0.0));
}

TEST_F(RunControlTest, AStartAtASceneShowsItsFirstPicture) {
  start(RunMoment{2, 0});
  StartScene(machine, 1);
  machine.ega().cpuWrite(0, 1);
  machine.delayMs(100);
  EXPECT_TRUE(recording.frames.empty());
  EXPECT_TRUE(viewer.frames.empty());
  StartScene(machine, 2);
  ASSERT_TRUE(control->started());
  EXPECT_EQ(control->startUs(), 100'000u);
  ASSERT_EQ(recording.frames.size(), 1u);
  EXPECT_EQ(recording.lastPicture, 1);  // scene 2 has drawn nothing yet
}

TEST_F(RunControlTest, AStartAfterASceneWaitsForItsOffset) {
  start(RunMoment{2, 30'000});
  PlayScenes(machine, 3, 100);
  EXPECT_EQ(control->startUs(), 130'000u);
}

TEST_F(RunControlTest, AStartThatNeverComesLeavesEverythingDark) {
  start(RunMoment{0, 10'000'000});
  PlayScenes(machine, 3, 100);
  EXPECT_FALSE(control->started());
  EXPECT_TRUE(viewer.frames.empty());
  EXPECT_TRUE(recording.frames.empty());
  EXPECT_TRUE(recording.tones.empty());
}

TEST_F(RunControlTest, TheNextSceneGoesAheadOnTheVirtualClockAndShowsFromItsStart) {
  MachineOptions real;
  real.clock = ClockKind::Real;
  Machine realMachine(real);
  realMachine.ega().setMode(Ega::Mode::Graphics640x350);
  SinkLog window, gif;
  RunControl live(realMachine, std::nullopt, true, kScenes);
  realMachine.addClockListener(&live);
  AddAnnouncementListener(&live);
  live.addViewer(&window, &window);
  live.addRecording(static_cast<FrameSink*>(&gif));
  StartScene(realMachine, 1);
  Beep(realMachine, true);
  live.nextScene();
  EXPECT_EQ(realMachine.clockKind(), ClockKind::Virtual);
  ASSERT_FALSE(window.tones.empty());
  EXPECT_EQ(window.tones.back().second, 0);  // silent while going ahead
  const std::size_t shownBefore = window.frames.size();
  const auto wallStart = std::chrono::steady_clock::now();
  realMachine.ega().cpuWrite(0, 1);
  realMachine.delayMs(60'000);  // a minute of scene 1 passes at once
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(5));
  EXPECT_EQ(window.frames.size(), shownBefore);
  StartScene(realMachine, 2);
  EXPECT_EQ(realMachine.clockKind(), ClockKind::Real);
  EXPECT_EQ(window.frames.size(), shownBefore + 1);  // the picture at the scene's start
  EXPECT_EQ(window.lastPicture, 1);
  EXPECT_GT(window.tones.back().second, 0);  // the tone sounds again
  EXPECT_EQ(gif.lastPicture, 1);             // the recording went on all along
  realMachine.removeClockListener(&live);
  RemoveAnnouncementListener(&live);
}

TEST_F(RunControlTest, TheNextSceneDuringTheLastOneDoesNothing) {
  start(std::nullopt);
  PlayScenes(machine, kScenes, 10);
  EXPECT_FALSE(control->nextScene());
  const std::size_t shown = viewer.frames.size();
  machine.ega().cpuWrite(0, 0x55);
  machine.delayMs(100);
  EXPECT_GT(viewer.frames.size(), shown);
}

// A chapter of the page: a later scene is reached ahead on the virtual clock, this one or
// an earlier one by a replay up to it.
TEST_F(RunControlTest, GoingToASceneRunsAheadOrReplays) {
  start(std::nullopt, true);
  StartScene(machine, 3);
  control->goToScene(6);
  EXPECT_EQ(machine.clockKind(), ClockKind::Virtual);
  const std::size_t shown = viewer.frames.size();
  PlayScenesFrom(4, 5);
  EXPECT_EQ(viewer.frames.size(), shown);  // dark on the way
  StartScene(machine, 6);
  EXPECT_EQ(machine.clockKind(), ClockKind::Real);
  EXPECT_EQ(viewer.frames.size(), shown + 1);
  for (const int scene : {6, 2, 0}) {
    SCOPED_TRACE(scene);
    const RunOutcome outcome = RunProgramOnce(machine,
                                              {[&](const std::vector<std::string>&) {
                                                 control->goToScene(scene);
                                                 return 1;
                                               },
                                               {}},
                                              {});
    ASSERT_TRUE(outcome.replay.has_value()) << "no replay";
    EXPECT_EQ(outcome.replay->start.has_value(), scene > 0);
    if (scene > 0) {
      EXPECT_EQ(outcome.replay->start->scene, scene);
    }
  }
}

struct DisplayLog : SceneDisplay {
  void sceneShown(int scene, std::uint64_t sceneStartUs, bool jumped) override {
    shown.push_back({scene, sceneStartUs, jumped});
  }
  struct Shown {
    int scene;
    std::uint64_t startUs;
    bool jumped;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
};

// The display hears of the scenes as they show: not those passed while going ahead, the
// one gone to as jumped to.
TEST_F(RunControlTest, TheSceneDisplayHearsOfTheScenesShownAndOfJumps) {
  DisplayLog display;
  start(std::nullopt);
  control->setSceneDisplay(&display);
  PlayScenes(machine, 2, 1000);  // scene 1 at 0 s, scene 2 at 1 s
  EXPECT_TRUE(control->nextScene());
  EXPECT_TRUE(control->nextScene());  // ahead to scene 4
  PlayScenes(machine, 4, 1000);       // the stand-in starts again at 1, at 2 s
  using S = DisplayLog::Shown;
  EXPECT_EQ(display.shown,
            (std::vector<S>{{1, 0, false}, {2, 1'000'000, false}, {4, 5'000'000, true}}));
}

// A replay puts the viewer's settings back when it shows, the program's own until then.
LectureSettings programSettings;
TEST_F(RunControlTest, AReplayPutsTheViewersSettingsBackWhenItShows) {
  InstallLectureSettingsHooks(
      {[] { return programSettings; }, [](const LectureSettings& s) { programSettings = s; }});
  const LectureSettings viewers{0.25, 12, false};
  for (const bool atScene : {true, false}) {
    SCOPED_TRACE(atScene ? "--start=scene:3" : "from the very start");
    programSettings = {};
    start(atScene ? std::optional<RunMoment>(RunMoment{3, 0}) : std::nullopt);
    control->replaying(viewers);
    EXPECT_EQ(programSettings, LectureSettings{});
    PlayScenes(machine, 2, 100);
    EXPECT_EQ(programSettings == viewers, !atScene);  // put back at the first wait
    PlayScenes(machine, 3, 100);
    EXPECT_EQ(programSettings, viewers);
    TearDown();
    control.reset();
  }
  InstallLectureSettingsHooks({});
}

// PgUp goes to the start of the scene playing, or to the scene before within its first 2 s;
// the very start within the first 2 s of the run has nothing before it.
TEST_F(RunControlTest, AJumpBackEndsTheRunWithTheMomentToReplayTo) {
  struct Case {
    int playing;
    std::uint32_t intoItMs;
    bool restart;
    std::optional<int> replayTo;  // the scene; 0 the very start; none: not ended
    std::optional<RunMoment> goingTo = std::nullopt;  // a replay's start, not come yet
  };
  for (const Case c :
       {Case{0, 500, false, std::nullopt}, Case{0, 2500, false, 0}, Case{1, 1900, false, 0},
        Case{1, 2000, false, 1}, Case{2, 100, false, 1}, Case{2, 9000, false, 2},
        Case{25, 0, false, 24}, Case{7, 0, true, 0}, Case{0, 0, true, 0},
        // PgUp while a replay goes ahead to scene 10: as at that scene's start
        Case{3, 9000, false, 9, RunMoment{10, 0}},
        Case{3, 9000, false, 10, RunMoment{10, 5'000'000}}}) {
    SCOPED_TRACE(testing::Message() << "scene " << c.playing << " +" << c.intoItMs << " ms"
                                    << (c.restart ? " restart" : ""));
    Machine m;
    RunControl viewed(m, c.goingTo, false, kScenes);
    if (c.playing > 0) viewed.sceneStarted(c.playing);
    m.delayMs(c.intoItMs);
    const RunOutcome outcome = RunProgramOnce(m,
                                              {[&](const std::vector<std::string>&) {
                                                 if (c.restart) viewed.restart();
                                                 return viewed.previousScene() ? 1 : 2;
                                               },
                                               {}},
                                              {});
    ASSERT_EQ(outcome.replay.has_value(), c.replayTo.has_value()) << outcome.exitCode;
    if (!outcome.replay) {
      EXPECT_EQ(outcome.exitCode, 2);  // previousScene() said there was nothing to do
      continue;
    }
    EXPECT_EQ(outcome.replay->start.has_value(), *c.replayTo > 0);
    if (outcome.replay->start) {
      EXPECT_EQ(outcome.replay->start->scene, *c.replayTo);
      EXPECT_EQ(outcome.replay->start->offsetUs, 0u);
    }
  }
}

}  // namespace
