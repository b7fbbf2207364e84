#pragma once
// A process told apart from every other that had or will have its number: its PID and the
// moment it started (clock ticks after boot, from /proc). The temporary files and
// directories of a run carry both in their names, so that a later run can tell whether
// their maker is gone, even when its PID has been given to another process since.

#include <sys/types.h>

#include <string>
#include <string_view>

struct ProcessIdentity {
  pid_t pid = 0;
  unsigned long long startTicks = 0;  // 0 where /proc does not say
};

// This process.
ProcessIdentity ThisProcess();

// "PID-START", as the names of a run's temporaries carry it.
std::string IdentityTag(const ProcessIdentity& process);
// The identity at the start of text ("PID-START" followed by what the name goes on with);
// the rest of text after it in rest. False when text does not begin with one.
bool ParseIdentityTag(std::string_view text, ProcessIdentity& process, std::string_view& rest);

// Whether the process still runs: a process of that PID exists (one that may not be
// signalled counts) and started at that moment.
bool IsRunning(const ProcessIdentity& process);
