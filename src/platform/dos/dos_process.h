#pragma once
// The program's DOS environment (a fixed small block: COMSPEC and PATH) and child
// programs. A child is a host program inside the tree (never one reached through a link),
// named by a DOS path and started directly with an argument vector, never through a shell;
// the caller waits for it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Value of an environment variable (the name without regard to case); "" when unset.
std::string GetEnv(std::string_view name);
// Number of environment strings and the string at index 1..EnvCount ("NAME=value").
int EnvCount();
std::string EnvStr(int index);

// Runs the program at path with the command tail split at blanks into its arguments, in
// the current directory of the current drive, and waits for it to end. DosError
// (dos_io.h): 0, 2 (no such program), 3 (no such directory), 5 (not executable), 8 (no
// memory) or 11 (not a program); 15 or 152 for a drive that cannot be used.
void Exec(std::string_view path, std::string_view commandTail);
// Exit code of the last child: low byte its code, high byte 0 after a normal end and
// 1 when it was stopped by a signal (as by Ctrl-Break).
std::uint16_t DosExitCode();

// A child program linked into the host, for a host that starts no processes (the browser):
// Exec of a regular file of that host name runs it on the program's thread instead, with
// the argument vector a started child would get (the first the file's host path), in the
// current directory of C: (it reaches files through this DOS layer), its result the child's
// exit code. It must return, never halt the machine.
using LinkedProgram = int (*)(const std::vector<std::string>& args);
// Links program under hostName; nullptr takes the link away.
void LinkChildProgram(const std::string& hostName, LinkedProgram program);
