#pragma once
// Progress of a headless run on standard error: one line when a scene starts, with its
// number of 25, its name and the run's clock, and one line when the run ends.

#include <cstdint>
#include <string_view>

#include "machine/machine.h"

class ProgressReport : public ClockListener {
 public:
  static constexpr int kSceneCount = 25;

  explicit ProgressReport(Machine& machine) : machine_(machine) {}

  void timeReached(std::uint64_t /*nowUs*/) override {}
  void sceneStarted(int scene, std::string_view name) override;
  void runEnded(int exitCode);

 private:
  Machine& machine_;
};
