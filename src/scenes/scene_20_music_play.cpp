// Scene 20: "Спецсредства", "Музыка", "Играть": "chish.ms" loaded through the file
// selector and played.

#include "editor/menu_mockups.h"
#include "media/music_file.h"
#include "media/play_string.h"
#include "media/sub_menu.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/answer_text.h"
#include "ui/file_selector.h"

void scene_music_play() {
  ShowPointer();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  LongPause();
  GlideToMenuItem(1);
  Pause();
  Pause();
  HighlightItem(1);
  ShortPause();
  SubMenuStep(musicSubMenuTop, musicSubMenuItems, 2, 45);
  script.scriptMode = true;
  script.scriptText = "kd p4000 _\033";
  // The choice is not used: the scene plays "chish.ms". When it cannot be read, the
  // melody still in answerText is played.
  FileSelect("*.ms", false, "Играть"_cp, "*.ms");
  loadMusicFile("chish.ms", answer.answerText);
  playString(answer.answerText);
  ShowPointer();
}
