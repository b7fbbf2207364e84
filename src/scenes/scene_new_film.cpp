// Scene 23: in the film composer, "Фильм", "Новый": a new film named "film1.glb".

#include "scenes/scenes.h"

void scene_new_film() {
  // The film composer joins here: the menu selection moved to "Новый" and back to "Фильм",
  // TextInputBox " Фильм " fed "Film1" and Enter, and the film's name shown.
}
