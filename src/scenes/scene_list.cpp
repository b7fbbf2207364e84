#include "scenes/scene_list.h"

// Scenes join the list in their playing order as they are written.
std::span<const SceneEntry> SceneList() { return {}; }
