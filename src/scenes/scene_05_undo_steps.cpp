// Scene 5: "Откат" asks twice how many steps to take back; each answer undoes the last
// drawing step of "kadr1.mgm" by replaying it and cutting the file short.

#include "editor/menu_mockups.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"
#include "winscript/window_interpreter.h"

namespace {
// The drawing records "kadr1.mgm" holds now: the three lines of the triangle.
constexpr std::uint16_t kDrawingRecords = 3;
}  // namespace

void scene_undo_steps() {
  Pause();
  RunWindowSection();
  Glide(18, 5);
  player.lastTotal = kDrawingRecords;
  ShortPause();
  HighlightMenuHeader(1);
  for (int undo = 0; undo < 2; ++undo) {
    script.scriptMode = true;
    script.scriptText = "p6000 d300 _1 _\r";
    // The box starts empty, not with a name an earlier box left; its answer is not read:
    // one step is taken back.
    answer.answerText = "";
    InputLineBox("Откат"_cp, "Сколько шагов назад?"_cp, answer.answerText, 5);
    HidePointer();
    ShortPause();
    playFrame(1, false, false, false);
  }
  HighlightMenuHeader(1);
  ShowPointer();
  closeFrame();
}
