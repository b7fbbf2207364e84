#pragma once
// Key presses and screenshots the command line asked for, at moments of the run's clock or
// at scene starts. Keys go into the machine's host-event queue, so they arrive through the
// keyboard interrupt like a real key; screenshots are PNGs of the visible picture.

#include <cstdint>
#include <string>
#include <vector>

#include "announce/announcements.h"
#include "host/options.h"
#include "machine/machine.h"

class Scheduler : public ClockListener, public AnnouncementListener {
 public:
  Scheduler(Machine& machine, const std::vector<ScheduledPress>& presses,
            const std::vector<ScheduledShot>& shots);

  std::uint64_t nextDeadlineUs() const override;
  void timeReached(std::uint64_t nowUs) override;
  void sceneStarted(int scene) override;

  // The options whose moment never came (a scene that did not start, a time after the
  // end), as "--press=..." texts for a message at the end of the run.
  std::vector<std::string> missed() const;
  // Screenshots that could not be written, each with its reason.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  struct Entry {
    RunMoment when;
    std::uint64_t dueUs = UINT64_MAX;  // UINT64_MAX until its scene starts
    bool done = false;
    bool isPress = false;
    HostEvent event;
    std::string path;
    std::string option;
  };

  // Fires the entries due at nowUs, earliest first, in command-line order among equals.
  void fireDue(std::uint64_t nowUs);
  void fire(Entry& entry);

  Machine& machine_;
  std::vector<Entry> entries_;
  std::vector<std::string> failures_;
};
