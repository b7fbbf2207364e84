// Scene 24: in the film composer, frames picked from file lists and inserted into the
// film, and the film shown in graphics mode.

#include "scenes/scenes.h"

void scene_film_frames() {
  // The film composer joins here: the menu walk, the two runs of the text-mode file list,
  // "kadr1" and "noname" as the film's frames, and the film shown in graphics mode.
}
