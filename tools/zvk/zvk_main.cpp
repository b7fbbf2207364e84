// zvk FILE: the speaker program of speaker objects. It is started in the program's
// current directory with a DOS file name and reads it through the same DOS layer, drive
// C: being that directory. A music file (one 256-byte record: a length byte, then the
// play string) is taken as one it knows; any other file, or none, is left alone. The
// speaker of our PC belongs to the program's machine, so the melody is not sounded here.
// Exit code 0 for a music file, 1 for a file it does not know, 2 for a wrong command line;
// it writes nothing to the terminal, whose output belongs to the program.

#include <filesystem>
#include <string>
#include <string_view>

#include "dos/dos_drives.h"
#include "machine/machine.h"
#include "media/music_file.h"
#include "types/cp866.h"
#include "types/pstr.h"

namespace {

// A play string is plain text: note letters, digits, commands and blanks.
bool isPlayString(std::string_view s) {
  for (char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

bool isMusicFile(const std::string& dosName) {
  PStr<255> playString;
  return loadMusicFile(dosName, playString) == 0 && isPlayString(playString);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  try {
    Machine machine;
    std::string name, error;
    const std::string here = std::filesystem::current_path().string();
    if (!cp866::fromUtf8(argv[1], name) || !DosInit(here, here, &error)) return 1;
    return isMusicFile(name) ? 0 : 1;
  } catch (const MachineHalt&) {
    return 1;
  }
}
