// Scene 13: "Динамика", "Освежить": the frame replayed.

#include "scenes/scene_steps.h"
#include "scenes/scenes.h"

void scene_refresh_frame() {
  MenuStepTo(5, 2, 10, {371, 30});
  ReplayFrame();
}
