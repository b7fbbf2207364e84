#pragma once
// A scene on its own: a fresh PC in graphics mode with the program reset (FrameTest) and the
// pointer's shapes built.

#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "frame/frame_fixture.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"
#include "ui/file_selector.h"

class SceneTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    BuildPointerShapes();
  }
};
