/*
 * Appends the title's parts in order, each bringing its own dash, so a part left out leaves none
 * behind.
 */
#include "host/sdl/window_title.h"

#include <string_view>

namespace {

constexpr std::string_view kProgram = "quintor";
constexpr std::string_view kDash = " \u2014 ";

}  // namespace

std::string WindowTitle(const LectureTexts& texts, int scene, bool paused) {
  std::string title(kProgram);
  if (scene > 0) {
    title +=
        std::string(kDash) + std::to_string(scene) + "/" + std::to_string(texts.shape.sceneCount());
    const std::string name = texts.russianTitle(scene);
    // With an empty name, scene 7 of 12 stays "7/12" with no trailing space.
    if (!name.empty()) title += " " + name;
  } else if (texts.titled(0)) {
    title += std::string(kDash) + texts.russianTitle(0);
  }
  if (paused) title += std::string(kDash) + "paused";
  return title;
}
