// A .ms music file loaded as the music player scene loads it, and its play string played
// on the speaker, which nobody hears: the machine has no sound output.

#include <cstddef>
#include <cstdint>

#include "fuzz_pc.h"
#include "machine/machine.h"
#include "media/music_file.h"
#include "media/play_string.h"
#include "types/pstr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One note may last 6 minutes (a dotted whole note at tempo 1) and a tone 32 s, so a
  // file may legitimately play for hours: it ends at the limit (124), which is what the
  // lecture's melody, a few seconds long, needs with room to spare.
  constexpr std::uint64_t kMachineTimeUs = 30'000'000;
  RunOnFuzzPc({data, size, "FUZZ.MS"}, {kMachineTimeUs, {Machine::kHaltTimeLimitCode}}, [] {
    initMusic();
    PStr<255> text;
    if (loadMusicFile("FUZZ.MS", text) == 0) playString(text);
  });
  return 0;
}
