// A .mgm frame shown as the film show shows the lecture's frames: as kadr1.mgm, played with
// its transforms animated, paced (delays, pauses that wait for a key), its objects kept and
// acting (a speaker object at the work area's corner starts the speaker program C:\ZVK,
// which is on the drive), the film strip after it; then the film's second frame, which is
// missing, played all the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "demo/demo_settings.h"
#include "film/film_show.h"
#include "frame/model/frame_seams.h"
#include "fuzz_pc.h"
#include "machine/machine.h"

namespace {
// Nobody is there to press Ok.
void IgnoreErrorBox(std::string_view) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The lecture's film plays in a few seconds. A delay may last 65 s and a pause waits up
  // to 40 s for a key that never comes, so a frame may legitimately wait longer than any
  // limit: it ends there (124).
  constexpr std::uint64_t kMachineTimeUs = 30'000'000;
  RunOnFuzzPc({data, size, "KADR1.MGM"}, {kMachineTimeUs, {Machine::kHaltTimeLimitCode}}, [] {
    demo.currentFrameName = "KADR1";
    frameSeams.errorBox = IgnoreErrorBox;
    showFilm();
  });
  return 0;
}
