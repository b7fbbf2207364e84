/*
 * Resets the sub-menu, then the play state, without touching the speaker in ResetPlayString.
 */
#include "media/media_reset.h"

#include "media/play_string.h"
#include "media/sub_menu.h"

void ResetMediaLayer() {
  ResetSubMenu();
  ResetPlayString();
}
