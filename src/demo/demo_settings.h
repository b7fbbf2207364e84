#pragma once
// The demonstration's program-wide settings: glide steps, the three pauses and the factor
// every timed wait is scaled by, set from the command line "quintor [step] [delay]".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "types/pstr.h"

struct DemoSettings {
  std::uint16_t stepCount = 30;
  std::uint16_t actionDelay = 1000;  // ms
  std::uint16_t shortDelay = 100;    // ms, actionDelay div 10
  std::uint16_t longDelay = 6000;    // ms, never changed at run time
  double waitFactor = 1.0;
  PStr<64> currentFontFile;
  PStr<64> currentFrameName;
};

extern DemoSettings demo;

void ResetDemoSettings();

// The language's string-to-integer conversion: optional blanks and sign, decimal digits
// or "$" and hex digits, within 32 bits; nothing else may follow.
std::optional<std::int32_t> ConvertInteger(std::string_view text);

// What the command line asks for.
enum class CommandLineAction { Run, Usage };

// Applies "[step] [delay]" to the settings; "/?" as the first argument asks for the usage.
CommandLineAction ApplyCommandLine(const std::vector<std::string>& args);

// The five usage lines, CP866, each ending in a line end.
std::string UsageText();
