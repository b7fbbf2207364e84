/*
 * Reports a run's progress on stderr. Each scene start updates the scene, its title and the bar's
 * stage; off a terminal that prints one plain line, while on a terminal timeReached() keeps
 * redrawing a single line with a bar. Both take their text from status(), and runEnded() removes
 * the drawn line before its closing message.
 */
#include "host/headless/progress.h"

#include <algorithm>
#include <cstdio>

#include "host/recorders/recordings.h"

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

double Seconds(std::uint64_t us) {
  return static_cast<double>(us) / 1e6;
}

std::string Bytes(std::uint64_t bytes) {
  char text[32];
  if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
  }
  return text;
}

}  // namespace

ProgressReport::ProgressReport(Machine& machine, const LectureTexts& texts,
                               const Recordings* recordings, bool terminal)
    : machine_(machine), texts_(texts), recordings_(recordings), terminal_(terminal) {}

std::string ProgressReport::status(std::uint64_t nowUs) const {
  char clock[32];
  // The fixed width keeps the text after the clock from shifting as the time grows.
  std::snprintf(clock, sizeof clock, "%8.1f s", Seconds(nowUs));
  std::string text = std::string("quintor: ") + clock + "  ";
  if (scene_ > 0) {
    char number[32];
    std::snprintf(number, sizeof number, "scene %2d/%d", scene_, texts_.shape.sceneCount());
    text += number;
  } else {
    text += "title screen";
  }
  text += "  " + title_;
  if (recordings_ && recordings_->framesWritten() > 0)
    text += "  (" + std::to_string(recordings_->framesWritten()) + " frames, " +
            Bytes(recordings_->bytesWritten()) + ")";
  return text;
}

void ProgressReport::titleScreenShown() {
  sceneStarted(0);
}

void ProgressReport::sceneStarted(int scene) {
  // The closing title screen, after the last scene, fills the bar.
  stage_ = scene > 0 ? scene : stage_ > 0 ? texts_.shape.sceneCount() + 1 : 0;
  scene_ = scene;
  title_ = texts_.russianTitle(scene);
  if (!terminal_) {
    std::fprintf(stderr, "%s\n", status(machine_.nowUs()).c_str());
    return;
  }
  // Clearing the time of the last drawing lets the new title appear at once instead of waiting out
  // the redraw interval.
  lastDrawn_ = {};
  timeReached(machine_.nowUs());
}

void ProgressReport::timeReached(std::uint64_t nowUs) {
  if (!terminal_ || stage_ < 0) return;
  // Redraws are limited by the host's clock, not by the machine time shown in the line, so their
  // rate does not depend on how fast the machine runs.
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  // A mark for each scene begun.
  const int width = texts_.shape.sceneCount();
  // The closing title screen's stage is one more than the scene count; without the limit, width -
  // filled would be negative and become a huge string length.
  const int filled = std::min(stage_, width);
  const std::string line = status(nowUs) + "  [" +
                           std::string(static_cast<std::size_t>(filled), '#') +
                           std::string(static_cast<std::size_t>(width - filled), '.') + "]";
  // Returns to the line's start and erases it, so a shorter text leaves no remains. No newline
  // follows, hence lineShown_ records that the line must be cleared before other output.
  std::fprintf(stderr, "\r\033[K%s", line.c_str());
  std::fflush(stderr);
  lineShown_ = true;
}

void ProgressReport::clearLine() {
  if (!lineShown_) return;
  std::fprintf(stderr, "\r\033[K");
  lineShown_ = false;
}

void ProgressReport::runEnded(int exitCode) {
  clearLine();
  std::fprintf(stderr, "quintor: %8.1f s  ended with exit code %d\n", Seconds(machine_.nowUs()),
               exitCode);
}
