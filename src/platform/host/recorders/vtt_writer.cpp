/*
 * Formats caption cues as the text of a WebVTT file, in one language per call, and leaves writing
 * it to the caller.
 */
#include "host/recorders/vtt_writer.h"

#include <cstdio>

#include "host/markup_text.h"

// Rounds to whole milliseconds before splitting, so a carry reaches every field: 59,999,600 us
// becomes 60,000 ms and prints as 00:01:00.000.
std::string VttTimestamp(std::uint64_t timeUs) {
  const std::uint64_t ms = (timeUs + 500) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu.%03llu",
                static_cast<unsigned long long>(ms / 3'600'000),
                static_cast<unsigned long long>(ms / 60'000 % 60),
                static_cast<unsigned long long>(ms / 1000 % 60),
                static_cast<unsigned long long>(ms % 1000));
  return text;
}

std::string WebVttText(const std::vector<Cue>& cues, CueLanguage language) {
  std::string text = "WEBVTT\n";
  for (const Cue& cue : cues) {
    const std::vector<std::string>& lines =
        language == CueLanguage::Russian ? cue.russian : cue.english;
    if (lines.empty()) continue;
    // The leading newline makes the blank line that WebVTT needs between cues.
    text += "\ncaption-" + std::to_string(cue.section) + "-" + std::to_string(cue.window) + "\n";
    text += VttTimestamp(cue.startUs) + " --> " + VttTimestamp(cue.endUs) + "\n";
    for (const std::string& line : lines) text += EscapeMarkup(line, Markup::WebVtt) + "\n";
  }
  return text;
}
