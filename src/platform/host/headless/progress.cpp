#include "host/headless/progress.h"

#include <cstdio>
#include <string>

#include "types/cp866.h"

namespace {

double Seconds(std::uint64_t us) {
  return static_cast<double>(us) / 1e6;
}

}  // namespace

void ProgressReport::sceneStarted(int scene, std::string_view name) {
  const std::string utf8 = cp866::toUtf8(name);
  std::fprintf(stderr, "quintor: %8.1f s  scene %2d/%d  %s\n", Seconds(machine_.nowUs()), scene,
               kSceneCount, utf8.c_str());
}

void ProgressReport::runEnded(int exitCode) {
  std::fprintf(stderr, "quintor: %8.1f s  ended with exit code %d\n", Seconds(machine_.nowUs()),
               exitCode);
}
