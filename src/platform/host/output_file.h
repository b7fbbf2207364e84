#pragma once
// The files a run writes for the host (recordings, screenshots) are written under a
// temporary name in their own directory and renamed into place when complete, so a failed
// or interrupted run leaves the old file or none, never a broken one. The temporary name,
// .quintor-PID-START-N.part, names the run's process, so that what a killed run left is
// removed by a later one.

#include <cstdio>
#include <string>

// Whether a file can be written at hostPath: false with the reason when its directory is
// missing or not writable, its name is too long for the directory's file system, or the path
// names a directory or a file that may not be written.
bool CheckOutputPath(const std::string& hostPath, std::string* error);

// The file hostPath names, as the output would replace it: through a symbolic link, absolute,
// without "." and "..", so that two spellings of one file compare equal.
std::string ResolvedOutputPath(const std::string& hostPath);

// Removes the temporary files in directory that runs whose process is gone left there.
void RemoveStaleOutputs(const std::string& directory);

class OutputFile {
 public:
  OutputFile() = default;
  // A file that was not committed is closed and removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file beside hostPath and opens it for writing; nullptr with the
  // reason in error. The stream is the output's own: commit() and discard() close it.
  std::FILE* open(const std::string& hostPath, std::string* error);
  // Closes the stream and gives the complete file its final name; false with the reason
  // (the file is then removed).
  bool commit(std::string* error);
  // Closes the stream and removes the temporary file.
  void discard();

  // The stream while the file is open, else nullptr.
  std::FILE* file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temporaryPath_; }

 private:
  std::string path_;           // as the user named it
  std::string target_;         // the file it names, through a symbolic link
  std::string temporaryPath_;  // empty when there is none
  std::FILE* file_ = nullptr;
};

// Writes text to hostPath under a temporary name until it is complete; false with the reason.
bool WriteTextFile(const std::string& hostPath, const std::string& text, std::string* error);
