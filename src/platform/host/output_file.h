#pragma once
// The files a run writes for the host (recordings, screenshots, printed screens) are written
// under a temporary name in their own directory and renamed into place when complete, so a
// failed or interrupted run leaves the old file or none, never a broken one.

#include <string>

// Whether a file can be written at hostPath: false with the reason when its directory is
// missing or not writable, or the path names a directory or a file that may not be written.
bool CheckOutputPath(const std::string& hostPath, std::string* error);

class OutputFile {
 public:
  OutputFile() = default;
  // A file that was not committed is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file beside hostPath and returns its descriptor, which the caller
  // closes before commit(); -1 with the reason in error.
  int create(const std::string& hostPath, std::string* error);
  // Gives the complete file its final name; false with the reason (the file is removed).
  bool commit(std::string* error);
  // Removes the temporary file.
  void discard();

  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temporaryPath_; }

 private:
  std::string path_;           // as the user named it
  std::string target_;         // the file it names, through a symbolic link
  std::string temporaryPath_;  // empty when there is none
};
