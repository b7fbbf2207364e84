// The last scene: back in the frame editor it replays the current frame, or, when the
// frame cannot be opened, creates it empty and replays nothing; after the exit question it
// empties the editor-state arrays and the view stack and closes the frame. After the film
// of scene 24 the editor's screen carries nothing of the film's.

#include <gtest/gtest.h>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "editor/editor_screen.h"
#include "editor/menu_mockups.h"
#include "engine/program_entry.h"
#include "film/film_menu.h"
#include "film/film_scenes.h"
#include "film/film_show.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/format/real48.h"
#include "frame/model/editor_records.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "scenes/scene_fixture.h"
#include "scenes/scene_views.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "textkit/text_output.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"

namespace {

class SceneExitEditorTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    RecordListInit(viewStack, sizeof(ViewStackEntry));
    const ViewStackEntry zoomed{431, 0, doubleToReal48(2.74)};
    AppendRecord(viewStack, &zoomed);
    indexObject(30);
    demo.currentFrameName = "noname";
  }
};

TEST_F(SceneExitEditorTest, AMissingFrameIsCreatedEmptyAndNothingIsReplayed) {
  ASSERT_FALSE(std::filesystem::exists(HostPath("noname.mgm")));
  scene_exit_editor();
  EXPECT_TRUE(std::filesystem::exists(HostPath("noname.mgm")));
  EXPECT_EQ(std::filesystem::file_size(HostPath("noname.mgm")), 0u);
  EXPECT_EQ(CountPixels(66, 12, 638, 284, 15), 0);
  EXPECT_EQ(editorRecords.objectIndex.count, 0);
  EXPECT_EQ(viewStack.count, 0);
  EXPECT_NE(frameFile.file.state, FileState::Open);
}

TEST_F(SceneExitEditorTest, TheCurrentFrameIsReplayed) {
  WriteFrame(
      [] {
        pointBuffer.points[0] = {100, 100, 0};
        pointBuffer.points[1] = {250, 100, 0};
        clearEdges();
        setEdge(1, 2);
        writeObject3D(pointBuffer.points.data(), 2);
      },
      "noname.mgm");
  scene_exit_editor();
  EXPECT_EQ(CountPixels(110, 100, 240, 100, 15), 131);
  EXPECT_EQ(std::filesystem::file_size(HostPath("noname.mgm")), 47u);
  EXPECT_EQ(editorRecords.objectIndex.count, 0);
  EXPECT_EQ(viewStack.count, 0);
  EXPECT_NE(frameFile.file.state, FileState::Open);
}

TEST_F(SceneExitEditorTest, TheFilmsScreenLeavesNothingOnTheEditorsScreen) {
  openFilmComposer();
  // The film ends with the pointer shown at (630, 340), over the film strip's buttons.
  showFilm();
  returnToComposer();
  scene_exit_editor();
  std::vector<int> after;
  for (int y = 300; y <= 349; ++y)
    for (int x = 600; x <= 639; ++x) after.push_back(Pixel(x, y));

  SetGraphMode(EGAHi);
  statusBar.editorVisible = true;
  drawEditorScreen();
  for (int y = 300, i = 0; y <= 349; ++y)
    for (int x = 600; x <= 639; ++x, ++i)
      ASSERT_EQ(after[static_cast<std::size_t>(i)], Pixel(x, y)) << "at (" << x << ", " << y << ")";
}

}  // namespace
