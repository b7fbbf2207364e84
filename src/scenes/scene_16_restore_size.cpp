// Scene 16: "Окна", "Восстановить размер": the last view taken from the view stack, if
// there is one, and the frame replayed.

#include "engine/program_entry.h"
#include "scenes/scene_steps.h"
#include "scenes/scene_views.h"
#include "scenes/scenes.h"

void scene_restore_size() {
  MenuStep(6, 6);
  if (RestoreView(viewStack)) RewriteHeaderAndReplay();
}
