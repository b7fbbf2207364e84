#pragma once
// Progress of a headless run on standard error: the scene playing (its number of all and its
// title), the run's clock, the frames and bytes the recordings have written and a bar of the
// scenes. On a terminal one status line is rewritten in place a few times a second;
// otherwise each scene's start (and the title screen's) gets a line of its own. The run's
// end gets a line in both.

#include <chrono>
#include <cstdint>
#include <string>

#include "announce/announcements.h"
#include "host/lecture_texts.h"
#include "machine/machine.h"

class Recordings;

class ProgressReport : public ClockListener, public AnnouncementListener {
 public:
  // texts gives the scenes and their titles, recordings what was written (it may be null);
  // both must outlive the report.
  ProgressReport(Machine& machine, const LectureTexts& texts, const Recordings* recordings,
                 bool terminal);

  void timeReached(std::uint64_t nowUs) override;
  void sceneStarted(int scene) override;
  void titleScreenShown() override;
  // Clears the status line so that other messages start on a line of their own.
  void clearLine();
  void runEnded(int exitCode);

 private:
  std::string status(std::uint64_t nowUs) const;

  Machine& machine_;
  const LectureTexts& texts_;
  const Recordings* recordings_;
  bool terminal_;
  int scene_ = 0;  // the scene playing; 0 the title screen
  // Of the bar: -1 before the first announcement, one past the last scene at the closing
  // title screen.
  int stage_ = -1;
  std::string title_;
  bool lineShown_ = false;
  std::chrono::steady_clock::time_point lastDrawn_{};
};
