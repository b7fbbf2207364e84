#pragma once
// Directories a test cannot easily get otherwise: a small filesystem that fills up, and a
// directory that is read-only even for root. Both are mounts, made in a mount namespace
// of the test process's own (so nothing is left mounted should the test die), seen by the
// programs it starts. Where mounting is not allowed the test is skipped with the reason;
// a read-only directory then falls back to its mode, which binds every user but root.

#include <string>

class TestMount {
 public:
  TestMount() = default;
  ~TestMount();
  TestMount(const TestMount&) = delete;
  TestMount& operator=(const TestMount&) = delete;

  // A tmpfs of sizeBytes on the existing directory dir; false with the reason.
  bool mountSmall(const std::string& dir, std::size_t sizeBytes, std::string& why);
  // Makes the existing directory dir read-only for this process and its children;
  // false with the reason when no way works here.
  bool makeReadOnly(const std::string& dir, std::string& why);

 private:
  std::string mounted_;
  std::string chmodded_;
};

// Writes a file of zeros in dir until the filesystem under it has no room left.
void FillFilesystem(const std::string& dir);
