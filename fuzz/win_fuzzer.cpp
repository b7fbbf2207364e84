// A .win window-script file opened through the DOS layer as the program opens its lecture,
// then played section by section to its end: every window block parsed, drawn on page 1
// and driven by its commands.

#include <cstddef>
#include <cstdint>

#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "fuzz_pc.h"
#include "machine/machine.h"
#include "winscript/window_interpreter.h"
#include "winscript/window_script.h"

namespace {

bool AtEnd() {
  IoChecksOff unchecked;
  const bool end = Eof(windowScript.file);
  IOResult();
  return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The lecture's longest section waits about 25 s. Pauses and moves may wait up to 65 s
  // each and a window may move in thousands of steps, so a file may legitimately wait
  // longer than any limit: it ends at the limit (124), a little past what the lecture's
  // longest section needs. The command "break" ends the program (0).
  constexpr std::uint64_t kMachineTimeUs = 30'000'000;
  RunOnFuzzPc({data, size, "QUINTOR.WIN"}, {kMachineTimeUs, {0, Machine::kHaltTimeLimitCode}}, [] {
    WindowScriptOpen("quintor");
    while (!AtEnd()) RunWindowSection();
    WindowScriptClose();
  });
  return 0;
}
