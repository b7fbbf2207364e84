#pragma once
// WebVTT subtitle files of the captions: one cue per caption window, from the moment it
// began to show to the moment it was hidden, in Russian as the window showed it or in
// English from quintor.en.txt. Cue text is escaped (&, <, >), so no text can open a tag.

#include <string>
#include <vector>

#include "host/lecture_timeline.h"

enum class CueLanguage { Russian, English };

// "hh:mm:ss.ttt".
std::string VttTimestamp(std::uint64_t timeUs);
// The whole file; a cue without text in the language is left out.
std::string WebVttText(const std::vector<Cue>& cues, CueLanguage language);
