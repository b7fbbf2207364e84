#pragma once
// What the program tells the host about its own course as it plays: scene n (from 1)
// begins, the title screen shows, a caption window shows or is hidden, the viewer changed
// the lecture's settings with its keys. The platform only
// passes each announcement on, at once and in order, to the listeners the host subscribed;
// what they make of it (chapters, subtitles, scheduled keys, the window's title) is theirs.

#include <string>
#include <vector>

#include "announce/lecture_settings.h"

class AnnouncementListener {
 public:
  // A listener destroyed while subscribed is taken off the list.
  virtual ~AnnouncementListener();
  virtual void sceneStarted(int /*scene*/) {}
  // The title screen begins to show: before the first scene, and after the last.
  virtual void titleScreenShown() {}
  // A caption window begins to show: window (1..) of section (1..) of the window script,
  // with its text lines (CP866). It stays until captionHidden or the next captionShown.
  virtual void captionShown(int /*section*/, int /*window*/,
                            const std::vector<std::string>& /*lines*/) {}
  virtual void captionHidden() {}
  // The viewer changed the pace or the sound with the lecture's keys; now they are these.
  virtual void settingsChanged(const LectureSettings& /*settings*/) {}
};

// Listeners hear the announcements in the order they subscribed.
void AddAnnouncementListener(AnnouncementListener* listener);
void RemoveAnnouncementListener(AnnouncementListener* listener);

void AnnounceScene(int scene);
void AnnounceTitleScreen();
void AnnounceCaptionShown(int section, int window, const std::vector<std::string>& lines);
void AnnounceCaptionHidden();
void AnnounceSettings(const LectureSettings& settings);
