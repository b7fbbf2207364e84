// Scene 20: "Спецсредства", "Музыка", "Играть": "chish.ms" loaded through the file
// selector and played.

#include "editor/menu_mockups.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"

void scene_music_play() {
  ShowPointer();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  LongPause();
  GlideToMenuItem(1);
  Pause();
  Pause();
  HidePointer();
  MoveMenuHighlight(1, 1);
  ShowPointer();
  ShortPause();
  // The music player joins here: the sub-menu box with "Играть" chosen, the file selector
  // on "*.ms" under "kd p4000 _\033", "chish.ms" read and played. The sub-menu step ends by
  // closing the pull-down, which until then is done here.
  HidePointer();
  ClosePullDown();
  ShowPointer();
}
