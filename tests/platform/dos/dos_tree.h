#pragma once
// A small host tree mapped as drive C: for the DOS tests, built fresh in a temporary
// directory: files with and without extensions, a read-only and a hidden file, nested
// directories, long and Cyrillic host names, and one file just outside the tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/machine.h"

class DosTree : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Maps C: on the tree with the host working directory at relative path workingDir.
  void MapAt(const std::string& workingDir = "");

  std::filesystem::path host(const std::string& relative) const { return root_ / relative; }
  void writeHost(const std::string& relative, const std::string& bytes) const;
  std::string readHost(const std::string& relative) const;
  bool hostExists(const std::string& relative) const;

  Machine machine_;
  std::string stdout_;          // what the machine wrote to standard output
  std::filesystem::path base_;  // the temporary directory; the tree is base_/c
  std::filesystem::path root_;
};

// Runs body and returns the code of the halt it ends in, or -1 when it returns.
template <class Body>
int HaltCodeOf(Body body) {
  try {
    body();
  } catch (const MachineHalt& halt) {
    return halt.code;
  }
  return -1;
}
