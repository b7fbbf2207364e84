// Scene 24: in the film composer, frames picked from file lists and inserted into the
// film, the film shown in graphics mode, and back to the composer.

#include "film/film_scenes.h"
#include "film/film_show.h"
#include "scenes/scenes.h"
#include "ui/answer_text.h"

void scene_film_frames() {
  pickFilmFrames(answer.answerText);
  showFilm();
  returnToComposer();
}
