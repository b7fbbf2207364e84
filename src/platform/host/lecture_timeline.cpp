/*
 * Turns the announcements of a run into chapters and caption cues, stamped with the machine's
 * clock. A chapter lasts until the next begins, a caption until it is hidden or replaced. finish()
 * closes what is still open and moves the times to the recordings' start; it must be called once,
 * as a second call would shift them again.
 */
#include "host/lecture_timeline.h"

#include "types/cp866.h"

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

LectureTimeline::LectureTimeline(Machine& machine, LectureTexts texts)
    : machine_(machine), texts_(std::move(texts)) {}

void LectureTimeline::sceneStarted(int scene) {
  const std::uint64_t now = machine_.nowUs();
  if (!chapters_.empty()) chapters_.back().endUs = now;
  chapters_.push_back({scene, now, now, texts_.russianTitle(scene), texts_.englishTitle(scene)});
}

void LectureTimeline::titleScreenShown() {
  sceneStarted(0);
}

void LectureTimeline::captionShown(int section, int window, const std::vector<std::string>& lines) {
  const std::uint64_t now = machine_.nowUs();
  // A new caption ends one that was not hidden first.
  endCaption(now);
  Cue cue{section, window, now, now, {}, {}};
  for (const std::string& line : lines) {
    const std::string text = Trimmed(cp866::toUtf8(line));
    if (!text.empty()) cue.russian.push_back(text);
  }
  const auto english = texts_.english.find({section, window});
  if (english != texts_.english.end()) cue.english = english->second;
  cues_.push_back(cue);
  captionOpen_ = true;
}

void LectureTimeline::captionHidden() {
  endCaption(machine_.nowUs());
}

// A caption that lasted no time (shown and hidden in one step) is dropped.
void LectureTimeline::endCaption(std::uint64_t endUs) {
  // Also guards cues_.back(): an open caption is always the last cue.
  if (!captionOpen_) return;
  captionOpen_ = false;
  cues_.back().endUs = endUs;
  if (cues_.back().endUs <= cues_.back().startUs || cues_.back().russian.empty()) cues_.pop_back();
}

void LectureTimeline::finish(std::uint64_t endUs, std::uint64_t startUs) {
  endCaption(endUs);
  if (!chapters_.empty()) chapters_.back().endUs = endUs;
  // With startUs at 5 s, a cue from 4 s to 7 s becomes 0 to 2 s; without the test the unsigned
  // subtraction would wrap.
  auto shift = [startUs](std::uint64_t& us) { us = us > startUs ? us - startUs : 0; };
  // Must come before the shift, which would hide what ended early. A chapter that began exactly at
  // startUs stays, even with no length.
  std::erase_if(chapters_,
                [startUs](const Chapter& c) { return c.endUs <= startUs && c.startUs < startUs; });
  std::erase_if(cues_, [startUs](const Cue& c) { return c.endUs <= startUs; });
  for (Chapter& chapter : chapters_) {
    shift(chapter.startUs);
    shift(chapter.endUs);
  }
  for (Cue& cue : cues_) {
    shift(cue.startUs);
    shift(cue.endUs);
  }
  if (!chapters_.empty()) chapters_.front().startUs = 0;
}
