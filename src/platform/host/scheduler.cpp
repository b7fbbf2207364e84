/*
 * Keeps screenshots and key presses in one list and fires each entry once, when the machine's
 * clock reaches its due time. Entries tied to a scene have no due time until sceneStarted sets it.
 * Both timeReached and sceneStarted hand over to fireDue.
 */
#include "host/scheduler.h"

#include <algorithm>

#include "host/recorders/png_writer.h"

Scheduler::Scheduler(Machine& machine, const std::vector<ScheduledPress>& presses,
                     const std::vector<ScheduledShot>& shots)
    : machine_(machine) {
  // Shots go in before presses and fireDue breaks ties by list order, so a shot due at the same
  // moment as a press fires first.
  for (const ScheduledShot& shot : shots) {
    Entry entry;
    entry.when = shot.when;
    entry.path = shot.path;
    entry.option = "--screenshot=" + shot.text;
    entries_.push_back(entry);
  }
  for (const ScheduledPress& press : presses) {
    Entry entry;
    entry.when = press.when;
    entry.isPress = true;
    entry.event = press.event;
    entry.option = "--press=" + press.text;
    entries_.push_back(entry);
  }
  for (Entry& entry : entries_) {
    if (entry.when.scene == 0) entry.dueUs = entry.when.offsetUs;
  }
}

std::uint64_t Scheduler::nextDeadlineUs() const {
  std::uint64_t next = UINT64_MAX;
  for (const Entry& entry : entries_) {
    if (!entry.done) next = std::min(next, entry.dueUs);
  }
  return next;
}

void Scheduler::timeReached(std::uint64_t nowUs) {
  fireDue(nowUs);
}

void Scheduler::sceneStarted(int scene) {
  const std::uint64_t now = machine_.nowUs();
  for (Entry& entry : entries_) {
    // Only an unset due time is filled, so a repeated start of the scene moves nothing. A start at
    // 5,000,000 with offset 250,000 gives 5,250,000.
    if (!entry.done && entry.when.scene == scene && entry.dueUs == UINT64_MAX)
      entry.dueUs = now + entry.when.offsetUs;
  }
  fireDue(now);
}

void Scheduler::fireDue(std::uint64_t nowUs) {
  for (;;) {
    Entry* earliest = nullptr;
    for (Entry& entry : entries_) {
      if (!entry.done && entry.dueUs <= nowUs && (!earliest || entry.dueUs < earliest->dueUs))
        earliest = &entry;
    }
    if (!earliest) return;
    fire(*earliest);
  }
}

void Scheduler::fire(Entry& entry) {
  // Marked before the work, so fireDue's loop ends even if the write fails; such a shot appears in
  // failures_, not in missed().
  entry.done = true;
  if (entry.isPress) {
    machine_.queueHostEvent(entry.event);
    return;
  }
  Frame picture;
  machine_.composeVisible(picture);
  std::string error;
  if (!WritePng(picture, entry.path, &error)) failures_.push_back(entry.option + ": " + error);
}

std::vector<std::string> Scheduler::missed() const {
  std::vector<std::string> texts;
  for (const Entry& entry : entries_) {
    if (!entry.done) texts.push_back(entry.option);
  }
  return texts;
}
