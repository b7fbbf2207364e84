// Scene 2: "Кадр", "Очистить": after the confirmation the work area is cleared and a new
// empty frame "kadr1" is started.

#include "demo/demo_settings.h"
#include "frame/chrome/palette_swatches.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_player.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/boxes.h"
#include "winscript/window_interpreter.h"

// Answers the confirmation box from a prepared script, then resets the fill pattern, colour and
// line style and starts the new frame file. The answer decides only whether the work area is
// wiped: the file is created and its header written either way.
void scene_clear_frame() {
  RunWindowSection();
  MenuStep(2, 4, 15);
  HidePointer();
  script.scriptMode = true;
  script.scriptText = "p4000 _\r";
  if (YesNoBox("Очистить кадр"_cp, "Содержимое кадра теряется. Вы уверены?"_cp)) {
    // ClearViewPort wipes just the current viewport, so it has to run between entering and leaving
    // the work area.
    enterWorkArea();
    ClearViewPort();
    leaveWorkArea();
  }
  player.fillPatternIndex = 1;
  drawPatternSwatches(15);
  demo.currentFrameName = "kadr1";
  showFrameName();
  SetColor(15);
  SetPalette(0, 24);
  assignFrame("kadr1.mgm");
  createFrame();
  writeHeader();
  SetEditorLine(1, NormWidth);
  ShowPointer();
}
