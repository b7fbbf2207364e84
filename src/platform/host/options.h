#pragma once
// The host's command line: every argument that begins with "--" is a host option and is
// taken out; the rest go to the program unchanged and in order. Options choose the host
// (window or headless), recordings, scheduled key presses and screenshots, and the run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"

// A moment of the run: seconds of the run's clock, or the start of a scene plus an offset.
struct RunMoment {
  int scene = 0;  // 0: offsetUs counts from the start of the run
  std::uint64_t offsetUs = 0;
};

struct ScheduledPress {
  HostEvent event;
  RunMoment when;
  std::string text;  // the option's value, for messages
};

struct ScheduledShot {
  RunMoment when;
  std::string path;
  std::string text;
};

enum class HostKind { Window, Headless };

// A window's inside, in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
};
inline constexpr WindowSize kMinWindowSize{320, 240};
inline constexpr int kMaxWindowSide = 16384;

struct HostOptions {
  HostKind host = HostKind::Window;
  bool realtime = false;
  bool mute = false;
  bool help = false;
  std::vector<std::string> recordPaths;  // by extension: .gif, .mp4, .webm, .html
  std::string audioPath;                 // WAV
  std::string subtitlesPrefix;           // PREFIX.ru.vtt and PREFIX.en.vtt
  std::vector<ScheduledShot> screenshots;
  std::vector<ScheduledPress> presses;
  std::optional<std::uint32_t> seed;
  std::string driveCPath;  // empty: the host working directory
  std::optional<std::uint64_t> timeLimitUs;
  std::optional<RunMoment> start;  // --start: shown and recorded from this moment on
  std::string startText;           // its value, for messages
  bool fullscreen = false;
  std::optional<WindowSize> windowSize;  // --window: else it fits the display
  std::vector<std::string> hostArgs;     // the host options as given, in order
  std::vector<std::string> programArgs;
};

// Splits args (without the program name) into host options and program arguments, for a
// lecture of sceneCount scenes. False with a one-line reason in error for an unknown or
// malformed host option.
bool ParseHostOptions(const std::vector<std::string>& args, int sceneCount, HostOptions& options,
                      std::string& error);

// The text of --help.
std::string HostUsage(int sceneCount);
