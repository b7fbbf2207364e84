/*
 * Keeps a process-wide list of listeners and calls the matching method on each before the
 * announcing call returns. The pointers are not owned. A listener must not subscribe or
 * unsubscribe from inside a callback, because the loops walk the live list.
 */
#include "announce/announcements.h"

#include <algorithm>

namespace {

// Built at first use, so subscribing works even during static initialization.
std::vector<AnnouncementListener*>& Listeners() {
  static std::vector<AnnouncementListener*> listeners;
  return listeners;
}

}  // namespace

AnnouncementListener::~AnnouncementListener() {
  RemoveAnnouncementListener(this);
}

void AddAnnouncementListener(AnnouncementListener* listener) {
  Listeners().push_back(listener);
}

void RemoveAnnouncementListener(AnnouncementListener* listener) {
  // Erases every entry for this listener; an unknown one changes nothing.
  std::erase(Listeners(), listener);
}

void AnnounceScene(int scene) {
  for (AnnouncementListener* l : Listeners()) l->sceneStarted(scene);
}

void AnnounceTitleScreen() {
  for (AnnouncementListener* l : Listeners()) l->titleScreenShown();
}

void AnnounceCaptionShown(int section, int window, const std::vector<std::string>& lines) {
  for (AnnouncementListener* l : Listeners()) l->captionShown(section, window, lines);
}

void AnnounceCaptionHidden() {
  for (AnnouncementListener* l : Listeners()) l->captionHidden();
}

void AnnounceSettings(const LectureSettings& settings) {
  for (AnnouncementListener* l : Listeners()) l->settingsChanged(settings);
}
