/*
 * Turns the optional command-line numbers into the shared settings that the waits read.
 * ApplyCommandLine passes each argument to ConvertInteger, which returns no value for bad text,
 * and then uses a default instead. waitFactor and shortDelay are derived from the results.
 */
#include "demo/demo_settings.h"

#include <cctype>

#include "types/cp866.h"

DemoSettings demo;

void ResetDemoSettings() {
  demo = DemoSettings{};
}

std::optional<std::int32_t> ConvertInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // Lets 2147483648 through, since a minus sign may still make it the lowest 32-bit value.
    // Testing after every digit keeps value far from 64-bit overflow.
    if (value > 0x80000000LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

CommandLineAction ApplyCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return CommandLineAction::Run;
  if (args[0] == "/?") return CommandLineAction::Usage;
  const auto step = ConvertInteger(args[0]);
  // Only the low 16 bits are kept: 65536 becomes 0, which the next line raises to 1.
  demo.stepCount = step ? static_cast<std::uint16_t>(*step) : 30;
  if (demo.stepCount == 0) demo.stepCount = 1;
  // 30 steps give 1.01 and 60 give 2.01.
  demo.waitFactor = demo.stepCount / 30.0 + 0.01;
  if (args.size() >= 2) {
    const auto delay = ConvertInteger(args[1]);
    demo.actionDelay = delay ? static_cast<std::uint16_t>(*delay) : 1000;
    demo.shortDelay = demo.actionDelay / 10;
  }
  return CommandLineAction::Run;
}

std::string UsageText() {
  std::string text = "\n";
  text += "quintor [step] [delay]\n";
  text += std::string("step - число шагов в действии (30)"_cp.view()) + "\n";
  text += std::string("delay - пауза между действиями (1000)"_cp.view()) + "\n";
  text += "\n";
  return text;
}
