// Scene 12: "Параметры", "Клавиатура": the keyboard layout chooser with its picture of the
// keyboard, run with the first stroked font selected.

#include "editor/menu_mockups.h"
#include "film/keyboard_layout.h"
#include "fonts/text_settings.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "winscript/window_interpreter.h"

void scene_keyboard_layout() {
  RunWindowSection();
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(4) + 10), 5);
  ShortPause();
  OpenParametersMenu();
  LongPause();
  // The highlight walks down to "Клавиатура" while the pointer stays on the header.
  HidePointer();
  MoveMenuHighlight(1, 14);
  Pause();
  Pause();
  ClosePullDown();
  selectFont(1, 0, 1);
  chooseKeyboardLayout();
  selectFont(0, 0, 1);
}
