// The host's command line: the input is the argument vector, arguments separated by zero
// bytes (the one byte an argument cannot hold). Besides ending cleanly, the parse must keep
// what options.h promises: the program's arguments are the ones without "--", unchanged
// and in order, and every moment it accepts lies within the scenes of the lecture (25 here,
// as the program tells the host).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/options.h"

namespace {

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  return args;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "quintor fuzz: host options: %s\n", what);
  std::abort();
}

constexpr int kScenes = 25;

void CheckMoment(const RunMoment& when) {
  Require(when.scene >= 0 && when.scene <= kScenes, "a moment outside the lecture's scenes");
  Require(when.offsetUs <= 10'000'000ull * 1'000'000, "a moment past the longest run");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(data, size);
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(args, kScenes, options, error)) {
    Require(!error.empty(), "a refused command line without a reason");
    return 0;
  }
  std::vector<std::string> programArgs;
  for (const std::string& arg : args)
    if (!arg.starts_with("--")) programArgs.push_back(arg);
  Require(options.programArgs == programArgs, "the program's arguments changed");
  for (const ScheduledPress& press : options.presses) CheckMoment(press.when);
  for (const ScheduledShot& shot : options.screenshots) {
    CheckMoment(shot.when);
    Require(!shot.path.empty(), "a screenshot without a file");
  }
  if (options.start) CheckMoment(*options.start);
  return 0;
}
