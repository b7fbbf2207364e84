#pragma once
// What the run showed and when, for chapters and subtitles: each scene's start and each
// showing of the title screen (chapter 0), and each caption window from the moment it began to show
// to the moment it was hidden, with its Russian text as the window showed it and its English text
// from quintor.en.txt. Times are microseconds of the run's clock.

#include <cstdint>
#include <string>
#include <vector>

#include "announce/announcements.h"
#include "host/lecture_texts.h"
#include "machine/machine.h"

struct Chapter {
  int scene = 0;  // 0: the title screen
  std::uint64_t startUs = 0;
  std::uint64_t endUs = 0;
  std::string title;    // the short Russian title (the scene's own name without one)
  std::string english;  // empty without one
};

struct Cue {
  int section = 0;
  int window = 0;
  std::uint64_t startUs = 0;
  std::uint64_t endUs = 0;
  std::vector<std::string> russian;  // UTF-8
  std::vector<std::string> english;  // empty when quintor.en.txt has no text for it
};

class LectureTimeline : public AnnouncementListener {
 public:
  LectureTimeline(Machine& machine, LectureTexts texts);

  void sceneStarted(int scene) override;
  void titleScreenShown() override;
  void captionShown(int section, int window, const std::vector<std::string>& lines) override;
  void captionHidden() override;

  // Ends the last chapter and a caption still shown at endUs, and counts every time from
  // startUs, the moment the recordings started: what ended before it is left out, what was
  // going on then starts at 0, as the first chapter always does.
  void finish(std::uint64_t endUs, std::uint64_t startUs);

  const std::vector<Chapter>& chapters() const { return chapters_; }
  // Captions shown for some time, in order.
  const std::vector<Cue>& cues() const { return cues_; }
  bool hasEnglish() const { return texts_.hasEnglish; }

 private:
  void endCaption(std::uint64_t endUs);

  Machine& machine_;
  LectureTexts texts_;
  std::vector<Chapter> chapters_;
  std::vector<Cue> cues_;
  bool captionOpen_ = false;
};
