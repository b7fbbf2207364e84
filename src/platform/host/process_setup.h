#pragma once
// What a run makes sure of in its own process before anything else. Standard input, output
// and error are open, on /dev/null where they were closed, so that no file the run opens
// takes their numbers (the messages would be written into it). A write past the limit of
// file size (ulimit -f) fails with "File too large", as on a full disk, rather than killing
// the process. And enough file descriptors are free for the program's DOS files and the
// host's own outputs, so that neither runs out of them during the run.

#include <string>

// Opens /dev/null on each of descriptors 0 to 2 that is closed, and ignores SIGXFSZ. Called
// first of all.
void PrepareProcess();

// The descriptors a run needs free besides those already open: the program's 15 DOS files
// and the directories its paths pass through, the recordings, screenshots and their
// encoders, the window's display and sound.
inline constexpr int kRunDescriptors = 48;

// Raises the soft limit of open files (within the hard one) so that kRunDescriptors more can
// be opened; false with the reason when the hard limit is too low.
bool ReserveDescriptors(std::string* error);
