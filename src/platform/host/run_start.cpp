/*
 * Readies a run's outputs and its drive C:, each step returning at the first failure with the
 * reason in error.
 */
#include "host/run_start.h"

#include <vector>

#include "host/data_dir.h"
#include "host/exit_codes.h"
#include "host/output_file.h"
#include "host/process_setup.h"
#include "host/run_outputs.h"

int CheckOutputsAndTidy(const HostOptions& options, std::string& error) {
  if (const int code = CheckRunOutputs(options, error)) return code;
  if (!ReserveDescriptors(&error)) return kInternalErrorExitCode;
  // Removal waits until both checks above have passed.
  for (const std::string& directory : OutputDirectories(options)) RemoveStaleOutputs(directory);
  RemoveStalePrivateDrives();
  return 0;
}

bool PrepareDrive(HostOptions& options, PrivateDrive& drive, DriveLock& lock, std::string& error) {
  const std::string data = InstalledDataDir();
  if (!data.empty() && options.driveCPath.empty()) {
    if (!drive.create(&error)) return false;
    options.driveCPath = drive.path();
  }
  // The lock comes before the copy, and after driveCPath is settled, so both act on the same
  // directory.
  if (!lock.take(options.driveCPath.empty() ? "." : options.driveCPath, &error)) return false;
  return data.empty() || CopyDriveFiles({data, InstalledProgramDir()}, options.driveCPath, &error);
}
