/*
 * Holds the one installed pair of hooks and forwards reads and writes to it, checking each pointer
 * before the call.
 */
#include "announce/lecture_settings.h"

namespace {

LectureSettingsHooks installed;

}  // namespace

void InstallLectureSettingsHooks(const LectureSettingsHooks& hooks) {
  installed = hooks;
}

std::optional<LectureSettings> ReadLectureSettings() {
  if (!installed.read) return std::nullopt;
  return installed.read();
}

void WriteLectureSettings(const LectureSettings& settings) {
  if (installed.write) installed.write(settings);
}
