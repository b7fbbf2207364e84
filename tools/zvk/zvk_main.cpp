// zvk FILE: the speaker program of speaker objects. It is started in the program's
// current directory with a DOS file name and reads it through the same DOS layer, drive
// C: being that directory (speaker_program.h says what it does with it).

#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "machine/machine.h"
#include "speaker_program.h"

int main(int argc, char** argv) {
  try {
    Machine machine;
    std::string error;
    const std::string here = std::filesystem::current_path().string();
    if (!DosInit(here, here, &error)) return 1;
    return SpeakerProgram(std::vector<std::string>(argv, argv + argc));
  } catch (const MachineHalt&) {
    return 1;
  }
}
