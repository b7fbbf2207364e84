// quintor-mgm: the frame tool.
//   quintor-mgm dump FILE            the header and one line per record
//   quintor-mgm render FILE OUT.png  the frame replayed on the editor screen, as a picture

#include <cstdio>
#include <string>

#include "machine/machine.h"
#include "mgm_commands.h"
#include "mgm_session.h"

namespace {

constexpr int kUsageExitCode = 2;

int usage() {
  std::fputs(
      "usage: quintor-mgm dump FILE\n"
      "       quintor-mgm render FILE OUT.png\n"
      "Fonts and pictures a frame names are looked up beside it, as the program does.\n",
      stderr);
  return kUsageExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1], file = argv[2];
  if (!((command == "dump" && argc == 3) || (command == "render" && argc == 4))) return usage();
  try {
    FrameSession session;
    std::string error;
    if (!session.open(file, error)) {
      std::fprintf(stderr, "quintor-mgm: %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
    return command == "dump" ? dumpFrame() : renderFrame(session.dosName(), argv[3]);
  } catch (const MachineHalt& halt) {
    std::fprintf(stderr, "quintor-mgm: %s: the PC stopped with code %d\n", file.c_str(), halt.code);
    return 1;
  }
}
