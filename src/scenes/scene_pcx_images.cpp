// Scene 21: "Спецсредства", "Слайды", "Загрузить  .pcx": the outline of a picture glides
// into place and the picture "250gto.pcx" is shown there.

#include "editor/menu_mockups.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"

void scene_pcx_images() {
  ShowPointer();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  LongPause();
  GlideToMenuItem(3);
  HidePointer();
  MoveMenuHighlight(1, 3);
  ShowPointer();
  Pause();
  Pause();
  // The slide tool joins here: the sub-menu box of the three .pcx items, the file selector
  // on "*.pcx" under "kd p4000 _\033", the picture's outline gliding from (100, 20) to
  // (140, 70) and "250gto.pcx" drawn there. The sub-menu step ends by closing the
  // pull-down, which until then is done here.
  HidePointer();
  ClosePullDown();
  ShowPointer();
}
