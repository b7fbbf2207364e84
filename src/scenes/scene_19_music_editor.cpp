// Scene 19: "Спецсредства", "Музыка", "Редактор": the music editor, where a melody is
// entered note by note, saved as "chish.ms" and played.

#include "editor/menu_mockups.h"
#include "frame/chrome/status_bar.h"
#include "media/melody_entry.h"
#include "media/music_editor_screen.h"
#include "media/play_string.h"
#include "media/sub_menu.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "types/cp866.h"
#include "types/pstr.h"
#include "ui/answer_text.h"
#include "ui/boxes.h"

namespace {

// The editor's decorations stop drawing while the music editor's screen is up.
void OpenEditor() {
  statusBar.editorVisible = false;
  openMusicEditorScreen();
  showMusicFileName(musicFilePath("noname.ms"));
  answer.answerText = "";
  showPlayString(answer.answerText);
  ShowPointer();
}

// The name is asked for on the "- Сохранить" line; the melody is saved as "chish.ms"
// whatever was typed, so the box edits a name of its own and the play string stays.
void SaveMelody() {
  ShortPause();
  Glide(360, 80);
  ShortPause();
  script.scriptMode = true;
  script.scriptText = "_c _h _i _s _h _\r";
  HidePointer();
  PStr<255> typedName;
  InputLineBox("Музыка"_cp, "Имя файла:"_cp, typedName, 10);
  saveMusicAs("chish.ms", answer.answerText);
}

void PlayMelody() {
  Pause();
  Glide(360, 175);
  ShortPause();
  playString(answer.answerText);
}

void CloseEditor() {
  Pause();
  Glide(360, 200);
  ShortPause();
  HidePointer();
  closeMusicEditorScreen();
  statusBar.editorVisible = true;
}

}  // namespace

void scene_music_editor() {
  ShowPointer();
  Glide(static_cast<std::int16_t>(HeaderX(7) + 10), 5);
  ShortPause();
  OpenSpecialMenu();
  GlideToMenuItem(1);
  HighlightItem(1);
  ShortPause();
  SubMenuStep(musicSubMenuTop, musicSubMenuItems, 1, 35);
  OpenEditor();
  enterMelody(answer.answerText);
  SaveMelody();
  PlayMelody();
  CloseEditor();
}
