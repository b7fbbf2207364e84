#pragma once
// A staged program started as a child process and left running, for the tests that signal
// it or limit the size of the files it writes (as a full disk would) or the files it may
// open. Standard input is /dev/null; standard output and error are collected in files
// outside its working directory, unless it is started with all three closed.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/run_program.h"

struct ProgramStart {
  std::string workingDir;
  rlim_t fileSizeLimit = RLIM_INFINITY;    // writes past it fail with "File too large"
  rlim_t descriptorLimit = RLIM_INFINITY;  // the most open files (ulimit -n), soft and hard
  bool standardStreamsClosed = false;      // started with descriptors 0 to 2 closed
};

class RunningProgram {
 public:
  RunningProgram(const std::string& program, const std::vector<std::string>& args,
                 const ProgramStart& start);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Sends a signal; the program goes on running until it ends.
  void signal(int number) const;
  // Waits for the end; the exit code is 128 + N for a process killed by signal N.
  ProgramRun wait();

 private:
  std::string outPath_;
  std::string errPath_;
  pid_t pid_ = -1;
};

// Waits up to five seconds until a file with the extension ".part" is in dir: a run has
// opened its outputs there under their temporary names.
bool AwaitTemporaryOutput(const std::string& dir);
