// Scheduled key presses and screenshots on a machine with the virtual clock: keys arrive
// at their moment through the keyboard interrupt, screenshots show the picture of theirs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "announce/announcements.h"
#include "bios/bios.h"
#include "host/options.h"
#include "host/scheduler.h"
#include "platform/host/test_images.h"

namespace {

// Runs a Scheduler on options parsed from command-line text and checks when keys reach the
// keyboard buffer and what the screenshots hold. schedule() registers it both for the clock and
// for scene announcements, so it must come before the time or scene a test waits for. The tests
// then move virtual time with delayMs or by polling for a key, and start scenes with startScene().
// TearDown takes both registrations back while the scheduler still exists.
constexpr int kScenes = 25;

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; after a
// parse error the test goes on with the options as they are.
HostOptions Parse(const std::vector<std::string>& args) {
  HostOptions options;
  std::string error;
  EXPECT_TRUE(ParseHostOptions(args, kScenes, options, error)) << error;
  return options;
}

class SchedulerTest : public ::testing::Test {
 protected:
  void schedule(const std::vector<std::string>& args) {
    const HostOptions options = Parse(args);
    scheduler_ = std::make_unique<Scheduler>(machine_, options.presses, options.screenshots);
    machine_.addClockListener(scheduler_.get());
    AddAnnouncementListener(scheduler_.get());
  }
  // As the program's scene driver: the announcement, then a safe point.
  void startScene(int scene) {
    AnnounceScene(scene);
    machine_.safePoint();
  }
  // Polls the keyboard buffer as the program does until a key word is waiting.
  void waitForKey() {
    // The body is empty because polling itself lets the virtual clock run on to the next press.
    // Call it only with a press still to come.
    while (!machine_.bios().keyWaiting()) {
    }
  }
  std::string tempPath(const std::string& name) {
    // The directory is made on first use; the process id and test name in it keep tests running
    // side by side apart.
    if (dir_.empty()) {
      dir_ = std::filesystem::temp_directory_path() /
             ("quintor-scheduler-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(dir_);
    }
    return (dir_ / name).string();
  }
  void TearDown() override {
    // Both registrations hold a raw pointer, so they go before scheduler_ is destroyed.
    machine_.removeClockListener(scheduler_.get());
    RemoveAnnouncementListener(scheduler_.get());
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  Machine machine_;
  std::unique_ptr<Scheduler> scheduler_;
  std::filesystem::path dir_;
};

TEST_F(SchedulerTest, APressArrivesAtItsMomentThroughTheKeyboardInterrupt) {
  schedule({"--press=+@0.5"});
  machine_.delayMs(499);
  EXPECT_EQ(machine_.bios().keysWaiting(), 0);
  waitForKey();
  EXPECT_EQ(machine_.nowUs(), 500'000u);
  // The high byte is the scan code, 0x0D, and the low byte the ASCII code, 0x2B for '+'.
  EXPECT_EQ(machine_.bios().readKeyWord(), 0x0D2B);
  EXPECT_TRUE(scheduler_->missed().empty());
}

TEST_F(SchedulerTest, APressWaitsWhileInterruptsAreDisabled) {
  schedule({"--press=Esc@0.5"});
  machine_.disableInterrupts();
  // The press falls due at 0.5 s, inside this delay, and must be held back rather than lost.
  machine_.delayMs(800);
  EXPECT_EQ(machine_.bios().keysWaiting(), 0);
  machine_.enableInterrupts();
  machine_.safePoint();
  EXPECT_EQ(machine_.bios().readKeyWord(), 0x011B);
}

TEST_F(SchedulerTest, PressesAtOneMomentKeepTheirOrderAndEarlierOnesComeFirst) {
  // Given out of order: a must overtake b, while b and c share a moment and keep the order of the
  // command line.
  schedule({"--press=b@1", "--press=a@0.25", "--press=c@1"});
  machine_.delayMs(2000);
  ASSERT_EQ(machine_.bios().keysWaiting(), 3);
  EXPECT_EQ(machine_.bios().readKeyWord() & 0xFF, 'a');
  EXPECT_EQ(machine_.bios().readKeyWord() & 0xFF, 'b');
  EXPECT_EQ(machine_.bios().readKeyWord() & 0xFF, 'c');
}

TEST_F(SchedulerTest, ScenePressesCountFromTheSceneStart) {
  schedule({"--press=s@scene:2", "--press=Space@scene:3+0.25", "--press=Enter@scene:9"});
  machine_.delayMs(1000);
  startScene(1);
  EXPECT_EQ(machine_.bios().keysWaiting(), 0);
  startScene(2);  // a scene start is a safe point: the key is in
  EXPECT_EQ(machine_.bios().readKeyWord(), 0x1F73);
  machine_.delayMs(1000);
  startScene(3);
  EXPECT_EQ(machine_.bios().keysWaiting(), 0);
  waitForKey();
  // Scene 3 started at 2 s, after two delays of one second, and the offset adds 0.25 s.
  EXPECT_EQ(machine_.nowUs(), 2'250'000u);
  EXPECT_EQ(machine_.bios().readKeyWord(), 0x3920);
  // Scene 9 never starts, so its press is reported in the words of its option.
  EXPECT_EQ(scheduler_->missed(), std::vector<std::string>{"--press=Enter@scene:9"});
}

TEST_F(SchedulerTest, AScreenshotShowsThePictureAtItsMoment) {
  const std::string atTime = tempPath("half.png");
  const std::string atScene = tempPath("scene.png");
  // The screen is red from 0.3 s to 0.7 s, which covers the shot at 0.5 s, and blue when scene 4
  // starts. Green comes later and must appear in neither file.
  schedule({"--screenshot=0.5:" + atTime, "--screenshot=scene:4:" + atScene});
  machine_.bios().setVideoMode(0x10);
  machine_.delayMs(300);
  machine_.bios().setPaletteRegister(0, 0b000'100);  // red
  machine_.delayMs(400);
  machine_.bios().setPaletteRegister(0, 0b000'001);  // blue
  startScene(4);
  machine_.bios().setPaletteRegister(0, 0b000'010);  // green, after the scene's picture
  machine_.delayMs(100);

  RgbImage image;
  ASSERT_TRUE(ReadPng(atTime, image));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  // Nothing has been drawn, so every pixel shows palette register 0, and the corners stand for the
  // whole picture.
  EXPECT_EQ(image.at(0, 0), 0xAA0000u);
  EXPECT_EQ(image.at(639, 349), 0xAA0000u);
  ASSERT_TRUE(ReadPng(atScene, image));
  EXPECT_EQ(image.at(320, 175), 0x0000AAu);
  EXPECT_TRUE(scheduler_->failures().empty());
}

TEST_F(SchedulerTest, AScreenshotThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  schedule({"--screenshot=0.1:" + tempPath("missing/dir/shot.png"), "--press=x@0.2"});
  machine_.delayMs(300);
  ASSERT_EQ(scheduler_->failures().size(), 1u);
  EXPECT_NE(scheduler_->failures()[0].find("missing/dir/shot.png"), std::string::npos);
  // The press at 0.2 s comes after the failed screenshot at 0.1 s and must still arrive.
  EXPECT_EQ(machine_.bios().keysWaiting(), 1);
}

}  // namespace
