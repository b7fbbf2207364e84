#pragma once
// The exit codes the host gives, outside those of the program itself (0, 1, 7 and the DOS
// run-time error codes it halts with: 2-6, 15, 16, 100-105, 152, 156).

#include "machine/machine.h"

inline constexpr int kBadUsageExitCode = 64;       // an unknown or malformed host option
inline constexpr int kDisplayLostExitCode = 69;    // the window's display went away
inline constexpr int kInternalErrorExitCode = 70;  // a fault of the program or the host
inline constexpr int kOutputFailedExitCode = 73;   // an output could not be created or written
inline constexpr int kTimeLimitExitCode = Machine::kHaltTimeLimitCode;  // 124
inline constexpr int kSignalExitCodeBase = 128;  // + SIGHUP, SIGINT, SIGPIPE or SIGTERM
