#include "host/process_identity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>

namespace {

// Field 22 of /proc/PID/stat, counted after the command name in parentheses (which may
// hold spaces and parentheses itself); 0 when the file cannot be read.
unsigned long long StartTicksOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), {}};
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  std::size_t at = nameEnd + 1;
  // After the name: state (field 3) ... starttime (field 22).
  for (int field = 3; field < 22; ++field) {
    at = stat.find(' ', at + 1);
    if (at == std::string::npos) return 0;
  }
  unsigned long long ticks = 0;
  const char* begin = stat.data() + at + 1;
  std::from_chars(begin, stat.data() + stat.size(), ticks);
  return ticks;
}

template <typename T>
bool TakeNumber(std::string_view& text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

}  // namespace

ProcessIdentity ThisProcess() {
  const pid_t pid = ::getpid();
  return {pid, StartTicksOf(pid)};
}

std::string IdentityTag(const ProcessIdentity& process) {
  return std::to_string(process.pid) + "-" + std::to_string(process.startTicks);
}

bool ParseIdentityTag(std::string_view text, ProcessIdentity& process, std::string_view& rest) {
  ProcessIdentity parsed;
  if (!TakeNumber(text, parsed.pid) || parsed.pid <= 0) return false;
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  if (!TakeNumber(text, parsed.startTicks)) return false;
  process = parsed;
  rest = text;
  return true;
}

bool IsRunning(const ProcessIdentity& process) {
  if (::kill(process.pid, 0) != 0 && errno != EPERM) return false;
  // A start time of 0 was not known when the name was made: the PID alone decides.
  if (process.startTicks == 0) return true;
  const unsigned long long now = StartTicksOf(process.pid);
  return now == 0 || now == process.startTicks;
}
