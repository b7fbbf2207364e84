#pragma once
// A scene on its own: a fresh PC in graphics mode (FrameTest) with the modules the scenes
// share back in their start-up state and the pointer's shapes built.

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
    ResetScript();
    ResetWidgetContext();
    ResetBoxes();
    ResetMenuMockups();
    ResetColorSets();
    ResetFileSelector();
    ResetAnswerText();
    BuildPointerShapes();
  }
};
