// The scenes module's start-up step: the editor-state record arrays with their element
// sizes, the start directory, button captions in ink 1 and the hook the mouse layer calls
// before it installs its handler.

#include <gtest/gtest.h>

#include <filesystem>

#include "demo/pointer.h"
#include "dos/dos_drives.h"
#include "ega/ega.h"
#include "frame/model/editor_records.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "mouse/mouse.h"
#include "scenes/scene_startup.h"
#include "scenes/scenes_reset.h"
#include "support/screen_pc.h"
#include "ui/button.h"
#include "ui/color_sets.h"

namespace {

// Calls StartScenes on a fresh machine and checks the global state it leaves behind. SetUp clears
// that state and starts the PC over a host directory, but each test calls StartScenes itself, so
// it can first change what the step will see. The caption test also paints a button and reads its
// pixels back from the EGA planes.
class SceneStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ASSERT_TRUE(StartScreenPc("scene-startup", dir));
  }
  // Runs while the machine member still exists, since gtest destroys the fixture only after
  // TearDown.
  void TearDown() override {
    ResetProgram();
    std::filesystem::remove_all(dir);
  }
  int PixelColour(int x, int y) {
    const int offset = y * Ega::kBytesPerRow + x / 8;
    int colour = 0;
    // Each plane supplies one bit of the colour, plane 0 the lowest. The leftmost pixel is a
    // byte's top bit, so x = 102 is bit 1 of byte 12 in its row.
    for (int p = 0; p < 4; ++p)
      colour |= ((machine.ega().plane(p)[offset] >> (7 - x % 8)) & 1) << p;
    return colour;
  }
  Machine machine;
  std::filesystem::path dir;
};

TEST_F(SceneStartupTest, CreatesTheSixArraysEmptyInTheirOrderOfSizes) {
  StartScenes();
  const RecordList* arrays[] = {&editorRecords.musicObjects,    &editorRecords.transitionWindows,
                                &editorRecords.speakerObjects,  &editorRecords.activeWindows,
                                &editorRecords.functionWindows, &editorRecords.objectIndex};
  // Paired with the arrays above by index, so both lists must keep the same order.
  const int sizes[] = {21, 89, 95, 103, 18, 11};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arrays[i]->elemSize, sizes[i]);
    EXPECT_EQ(arrays[i]->count, 0);
  }
}

TEST_F(SceneStartupTest, NotesTheStartDirectoryWithABackslash) {
  std::filesystem::create_directory(dir / "DEMO");
  std::string error;
  ASSERT_TRUE(DosInit(dir.string(), (dir / "DEMO").string(), &error)) << error;
  StartScenes();
  EXPECT_EQ(sceneStartup.startDirectory.str(), "C:\\DEMO\\");
  // At the drive's root the path already ends in a backslash, and no second one may be added.
  ASSERT_TRUE(DosInit(dir.string(), dir.string(), &error)) << error;
  StartScenes();
  EXPECT_EQ(sceneStartup.startDirectory.str(), "C:\\");
}

TEST_F(SceneStartupTest, ButtonCaptionsAreDrawnInInkOne) {
  StartScenes();
  EXPECT_EQ(csButton.ink, 1);
  EXPECT_EQ(csButton.fill, 15);
  EXPECT_EQ(csPanel.ink, 15);
  Button button;
  ButtonInit(button, 100, 100, "Cancel", csButton, csButton, kEscKeyWord, 0, nullptr, 0);
  ButtonPaint(button, 100, 100, 0);
  int ink = 0, black = 0;
  for (int y = 101; y < 100 + button.height; ++y)
    for (int x = 102; x < 100 + button.width - 1; ++x) {
      ink += PixelColour(x, y) == 1 ? 1 : 0;
      black += PixelColour(x, y) == 0 ? 1 : 0;
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(black, 0);
  ButtonDone(button);
}

TEST_F(SceneStartupTest, TheMouseLayerWouldTakeThePointerOffBeforeItsHandler) {
  StartScenes();
  EXPECT_EQ(mouseBeforeAttachHook, &EraseLastSprite);
}

}  // namespace
