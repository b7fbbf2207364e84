// Scene 22: "Спецсредства", "Дизайнер фильмов": the display switches to text mode and the
// film composer's menu bar is shown.

#include "editor/menu_mockups.h"
#include "film/film_scenes.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"

void scene_film_menu() {
  Pause();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  LongPause();
  GlideToMenuItem(4);
  ShortPause();
  HighlightItem(4);
  Pause();
  Pause();
  HidePointer();
  ClosePullDown();
  openFilmComposer();
}
