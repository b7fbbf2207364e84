// Scene 25: the film composer left through "Фильм", "Выйти"; back in the frame editor the
// current frame replayed (or created empty when it cannot be opened), then "Кадр",
// "Выход Alt-X" and the exit question.

#include <string>

#include "demo/demo_settings.h"
#include "dos/dos_io.h"
#include "editor/editor_screen.h"
#include "engine/program_entry.h"
#include "film/film_menu.h"
#include "film/film_scenes.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/model/editor_records.h"
#include "graph/graph.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/boxes.h"
#include "winscript/window_interpreter.h"

namespace {

// The frame named by currentFrameName, replayed; created empty, with nothing to replay,
// when it cannot be opened.
void OpenCurrentFrame() {
  assignFrame(demo.currentFrameName.str() + ".mgm");
  int result = 0;
  {
    IoChecksOff unchecked;
    openFrame();
    result = IOResult();
  }
  if (result != 0) {
    createFrame();
    return;
  }
  ReplayFrame();
}

}  // namespace

void scene_exit_editor() {
  leaveFilmComposer();
  SetGraphMode(EGAHi);
  SetPalette(0, 24);
  statusBar.editorVisible = true;
  drawEditorScreen();
  OpenCurrentFrame();
  MenuStep(2, 5);
  script.scriptMode = true;
  script.scriptText = "p3000 mb1";
  if (YesNoBox("Выход"_cp, "Вы действительно хотите выйти из редактора?"_cp)) RunWindowSection();
  EmptyEditorRecords();
  ClearRecords(viewStack);
  disposeFilmMenu();
  closeFrame();
}
