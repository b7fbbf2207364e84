#pragma once
// Drive C: of an installed program: a fresh private directory (mode 0700, made by mkdtemp
// under $TMPDIR or /tmp as quintor-PID-START-XXXXXX) holding a copy of the lecture's data and
// of the programs it starts, so that the program's files go there and nothing is left in the
// working directory. The directory is removed when the object goes, its contents without
// following a link; one whose run was killed is removed by the next run's start.

#include <string>
#include <vector>

class PrivateDrive {
 public:
  PrivateDrive() = default;
  ~PrivateDrive() { remove(); }
  PrivateDrive(const PrivateDrive&) = delete;
  PrivateDrive& operator=(const PrivateDrive&) = delete;

  // Makes the directory; false with the reason (nothing is left behind then).
  bool create(std::string* error);
  const std::string& path() const { return path_; }
  // Removes the directory and everything in it.
  void remove();

 private:
  std::string path_;
};

// Removes the private directories that runs whose process is gone left in $TMPDIR (or /tmp).
void RemoveStalePrivateDrives();

// Copies the regular files at the top of each of fromDirs (links and other entries passed
// over) into toDir, keeping whether they may be run; a file of that name already in toDir
// is kept as it is. False with the reason when one cannot be copied.
bool CopyDriveFiles(const std::vector<std::string>& fromDirs, const std::string& toDir,
                    std::string* error);

// Removes path and, when it is a directory, everything below it, never following a
// symbolic link; false when something could not be removed.
bool RemoveTreeNoFollow(const std::string& path);
