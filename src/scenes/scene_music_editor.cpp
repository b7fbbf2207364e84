// Scene 19: "Спецсредства", "Музыка", "Редактор": the music editor, where a melody is
// entered note by note, saved as "chish.ms" and played.

#include "editor/menu_mockups.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"

void scene_music_editor() {
  ShowPointer();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  GlideToMenuItem(1);
  HidePointer();
  MoveMenuHighlight(1, 1);
  ShowPointer();
  ShortPause();
  // The music editor joins here: the sub-menu box "Редактор", "Играть", "Вставить", the
  // editor screen, the melody, "chish.ms" written and played. The sub-menu step ends by
  // closing the pull-down, which until then is done here.
  HidePointer();
  ClosePullDown();
  ShowPointer();
}
