#pragma once
// Where the program's data lie. Staged in a build, they are beside the executable and the
// program runs with them as its working directory; installed, the executable is in a
// bin/ directory and they are in share/quintor beside it, with the programs the lecture
// starts (the speaker program) in lib/quintor.

#include <string>

// The directory of the running executable; empty when it cannot be found.
std::string ExecutableDir();
// share/quintor beside the executable's bin/ when it holds the lecture; empty otherwise.
std::string InstalledDataDir();
// lib/quintor beside the executable's bin/ (meaningful when installed).
std::string InstalledProgramDir();
// The installed data directory, or the executable's own when the program is not installed.
std::string DataDir();
