#pragma once
// The film shown in graphics mode between the composer's text screens: its two frames
// played as film frames (animated transforms, paced drawing, objects kept and acting),
// each followed by the film strip, the editor's decorations switched off meanwhile.

// Graphics mode again, "kadr1.mgm", a glide to (630, 340), "noname.mgm"; the display is
// left in graphics mode for returnToComposer (film_scenes.h).
void showFilm();
