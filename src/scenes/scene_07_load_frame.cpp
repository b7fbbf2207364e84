// Scene 7: "Кадр", "Прочитать": a frame chosen in the file selector, then "noname.mgm"
// opened and replayed whatever was chosen.

#include "demo/demo_settings.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/file_selector.h"
#include "winscript/window_interpreter.h"

void scene_load_frame() {
  RunWindowSection();
  Glide(110, 5);
  ShortPause();
  ShortPause();
  OpenFrameMenu();
  LongPause();
  Glide(110, 20);
  ClosePullDown();
  HidePointer();
  script.scriptMode = true;
  script.scriptText = " d300 M0,25 p6000 mb1";
  // The choice is not used: the lecture goes on with its own frame.
  FileSelect("*.mgm", false, "Загрузка"_cp, "*.mgm");
  demo.currentFrameName = "noname";
  showFrameName();
  assignFrame("noname.mgm");
  openFrame();
  ReplayFrame();
  ShowPointer();
}
