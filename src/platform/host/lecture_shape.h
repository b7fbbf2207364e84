#pragma once
// The lecture as the program describes it to the host, once, before it runs: its scenes in
// playing order, by their own names. The host knows nothing else of the lecture's shape:
// the count bounds scene:N, the progress and the window's title, and a scene that
// chapters.txt gives no title is called by its name.

#include <string>
#include <string_view>
#include <vector>

struct LectureShape {
  std::vector<std::string> sceneNames;  // CP866, scene 1 first

  int sceneCount() const { return static_cast<int>(sceneNames.size()); }
  // The name of scene n (1..sceneCount()); empty for any other n.
  std::string_view sceneName(int scene) const {
    return scene >= 1 && scene <= sceneCount() ? std::string_view(sceneNames[scene - 1])
                                               : std::string_view();
  }
};
