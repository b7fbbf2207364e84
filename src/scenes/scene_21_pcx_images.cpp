// Scene 21: "Спецсредства", "Слайды", "Загрузить  .pcx": the outline of a picture glides
// into place and the picture "250gto.pcx" is shown there.

#include "editor/menu_mockups.h"
#include "media/slide_show.h"
#include "media/sub_menu.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/file_selector.h"

void scene_pcx_images() {
  ShowPointer();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  LongPause();
  GlideToMenuItem(3);
  HighlightItem(3);
  Pause();
  Pause();
  // The step leaves the pointer off: the selector's scripted pointer is the same sprite,
  // and a demo pointer still shown would stay behind on the screen.
  SubMenuStep(slideSubMenuTop, slideSubMenuItems, 2, slideSubMenuTop + 20);
  script.scriptMode = true;
  script.scriptText = "kd p4000 _\033";
  // Whatever is chosen, the slide shown is "250gto.pcx".
  FileSelect("*.pcx", false, "Загрузка"_cp, "*.pcx");
  showSlide("250gto.pcx");
}
