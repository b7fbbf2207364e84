#pragma once
// Runs a staged program of the project as a child process in a given directory and
// collects its exit code, standard output and standard error.

#include <string>
#include <vector>

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The directory holding the staged program and its data: the build's stage, or the one
// QUINTOR_STAGE names.
std::string StageDir();

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingDir);

// A fresh empty directory under the system's temporary directory; removed by the caller.
std::string MakeTempDir(const std::string& tag);
