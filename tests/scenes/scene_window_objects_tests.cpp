// The active-window and transition-window scenes on their own: the place is marked with a
// rubber rectangle that is gone before the file selector and the dialog run, the command
// of the active window is a blank followed by C:\COMMAND, and only the objects' marks stay.

#include <gtest/gtest.h>

#include <functional>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/model/frame_objects.h"
#include "scenes/scene_fixture.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "types/cp866.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"
#include "ui/file_selector.h"

namespace {

constexpr int kRubberColour = 12;
constexpr int kDialogFill = 3;
constexpr int kListFill = 1;

// Looks at the visible picture every 20 ms of machine time: whenever a widget is on the
// screen (a dialog's cyan or a file list's blue round the screen's centre), a column of the rubber
// rectangle's left edge must hold none of the rectangle's colour.
class RubberWatch : public ClockListener {
 public:
  RubberWatch(Machine& machine, int edgeX, int fromY, int toY)
      : machine_(machine), edgeX_(edgeX), fromY_(fromY), toY_(toY) {
    machine_.addClockListener(this);
  }
  ~RubberWatch() override { machine_.removeClockListener(this); }
  RubberWatch(const RubberWatch&) = delete;
  RubberWatch& operator=(const RubberWatch&) = delete;

  std::uint64_t nextDeadlineUs() const override { return next_; }
  void timeReached(std::uint64_t nowUs) override {
    if (nowUs < next_) return;
    next_ = nowUs + 20000;
    machine_.composeVisible(frame_);
    int panel = 0;
    for (int y = 160; y <= 190; ++y)
      for (int x = 300; x <= 340; ++x) {
        const int colour = At(x, y);
        panel += colour == kDialogFill || colour == kListFill ? 1 : 0;
      }
    if (panel < 100) return;
    ++widgetFrames;
    for (int y = fromY_; y <= toY_; ++y) rubberLeft += At(edgeX_, y) == kRubberColour ? 1 : 0;
  }

  int widgetFrames = 0;
  int rubberLeft = 0;

 private:
  int At(int x, int y) const {
    return frame_.index[static_cast<std::size_t>(y * Frame::kWidth + x)];
  }
  Machine& machine_;
  int edgeX_, fromY_, toY_;
  std::uint64_t next_ = 0;
  Frame frame_;
};

class SceneWindowObjectsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    answer.answerText = "KADR1";  // what the lecture's first scene leaves there
  }
};

TEST_F(SceneWindowObjectsTest, TheActiveWindowRunsABlankAndCCommand) {
  RubberWatch watch(machine, 100, 60, 240);
  scene_run_program();
  EXPECT_GT(watch.widgetFrames, 10);
  EXPECT_EQ(watch.rubberLeft, 0);
  EXPECT_EQ(answer.answerText.str(), " C:\\COMMAND");
  const ActiveWindow& window = frameObjects.activeWindow;
  EXPECT_EQ(window.command.str(), " C:\\COMMAND");
  EXPECT_EQ(window.head.placedScale, 1.0);
  EXPECT_EQ(window.head.x, 100);
  EXPECT_EQ(window.head.y, 50);
  // The door icon stays at its place; the rectangle from (100, 50) to (450, 250) is gone.
  EXPECT_GT(CountPixels(100, 50, 108, 64, kRubberColour), 0);
  EXPECT_EQ(CountPixels(101, 100, 449, 100, kRubberColour), 0);
  EXPECT_EQ(CountPixels(450, 60, 450, 240, kRubberColour), 0);
}

TEST_F(SceneWindowObjectsTest, TheTransitionWindowKeepsOnlyItsCornerMarks) {
  // The two frames the lecture has written by then, for the selector to list.
  WriteFrame([] {}, "kadr1.mgm");
  WriteFrame([] {}, "noname.mgm");
  RubberWatch watch(machine, 200, 160, 240);
  scene_transition_window();
  EXPECT_GT(watch.widgetFrames, 10);
  EXPECT_EQ(watch.rubberLeft, 0);
  const TransitionWindow& window = frameObjects.transitionWindow;
  EXPECT_EQ(window.x1, 200);
  EXPECT_EQ(window.y1, 150);
  EXPECT_EQ(window.x2, 500);
  EXPECT_EQ(window.y2, 250);
  EXPECT_EQ(window.targetFrame.view(), answer.answerText.view());
  EXPECT_EQ(CountPixels(200, 150, 205, 150, 11), 6);
  EXPECT_EQ(CountPixels(200, 160, 200, 240, kRubberColour), 0);
  EXPECT_EQ(CountPixels(210, 150, 490, 150, 11), 0);
}

}  // namespace
