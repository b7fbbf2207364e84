#include "speaker_program.h"

#include <string_view>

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

int SpeakerProgram(const std::vector<std::string>& args) {
  if (args.size() != 2) return 2;
  std::string name;
  if (!cp866::fromUtf8(args[1], name)) return 1;
  return isMusicFile(name) ? 0 : 1;
}
