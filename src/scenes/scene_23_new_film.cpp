// Scene 23: in the film composer, "Фильм", "Новый": a new film named "film1.glb".

#include "film/film_scenes.h"
#include "scenes/scenes.h"
#include "ui/answer_text.h"

void scene_new_film() {
  nameNewFilm(answer.answerText);
}
