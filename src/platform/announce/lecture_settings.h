#pragma once
// The lecture's settings that the viewer changes with the lecture's own keys: + and - its
// pace, S its sound effects. The program installs how the host reads them and puts them
// back, and announces every change the viewer makes (AnnounceSettings); the host shows the
// pace and carries the settings over into a replay of the run in the same process.

#include <cstdint>
#include <optional>

struct LectureSettings {
  double waitFactor = 1.0;       // every pause of the lecture is scaled by it
  std::uint16_t stepCount = 30;  // steps of a pointer glide
  bool soundOn = true;           // the sound effects

  bool operator==(const LectureSettings&) const = default;
};

struct LectureSettingsHooks {
  LectureSettings (*read)() = nullptr;
  void (*write)(const LectureSettings&) = nullptr;
};

// At the program's start-up.
void InstallLectureSettingsHooks(const LectureSettingsHooks& hooks);
// None before the program installed its hooks.
std::optional<LectureSettings> ReadLectureSettings();
// Nothing before the program installed its hooks.
void WriteLectureSettings(const LectureSettings& settings);
