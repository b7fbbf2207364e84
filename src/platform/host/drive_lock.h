#pragma once
// A run owns the host directory of its drive C:, whose files (the frames and the music it
// writes and reads back) two runs would otherwise rewrite under each other: it holds an
// exclusive lock (flock) on the directory itself, no file made for it, until it ends. A
// second run on the same directory is refused, told which process holds it. On a file
// system that has no locks the run goes on unlocked.

#include <string>

class DriveLock {
 public:
  DriveLock() = default;
  ~DriveLock();
  DriveLock(const DriveLock&) = delete;
  DriveLock& operator=(const DriveLock&) = delete;

  // Takes the lock of directory, without waiting; false with the reason when another run
  // holds it (naming its process where the system tells it) or the directory cannot be
  // opened.
  bool take(const std::string& directory, std::string* error);

 private:
  int fd_ = -1;
};
