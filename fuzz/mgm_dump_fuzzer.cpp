// A .mgm frame listed record by record with the frame tool's own dump (quintor-mgm dump),
// through the tool's session: drive C: on the file's directory, the file opened by its
// DOS name.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_pc.h"
#include "mgm_commands.h"
#include "mgm_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnFuzzPc({data, size, "FUZZ.MGM"}, {1'000'000, {}}, [] {
    FrameSession session;
    std::string error;
    if (session.open(FuzzDrivePath("FUZZ.MGM"), error)) dumpFrame();
  });
  return 0;
}
