#pragma once
// The scenes module's start-up step, run by the entry among the module start-up steps
// before graphics mode: the editor-state record arrays, the start directory, the ink of
// button captions and the hook the mouse layer calls before it installs its handler.

#include "types/pstr.h"

struct SceneStartup {
  PStr<67> startDirectory;  // the current directory at start-up, ending in "\"
};

extern SceneStartup sceneStartup;

// No start directory noted, as at load time.
void ResetSceneStartup();

void StartScenes();
