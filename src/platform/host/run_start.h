#pragma once
// What a run secures before it makes any file: its outputs can be written and none is named
// twice, the process has the file descriptors it needs, what killed runs left beside the
// outputs and in the temporary directory is gone, and drive C: is the run's own (locked;
// installed, a private directory with a copy of the lecture's data).

#include <string>

#include "host/drive_lock.h"
#include "host/options.h"
#include "host/private_drive.h"

// 0, or the exit code with the reason: 64 for two outputs naming one file, 73 for an output
// that cannot be written, 70 for too few file descriptors.
int CheckOutputsAndTidy(const HostOptions& options, std::string& error);

// Locks drive C: (the --drive directory, else the working directory) in lock before
// anything is written there. Installed, drive C: is a private directory in drive with a copy
// of the lecture's data, unless --drive names one (which then gets the data it lacks);
// options then name it. False with the reason (another run's drive names its process).
bool PrepareDrive(HostOptions& options, PrivateDrive& drive, DriveLock& lock, std::string& error);
