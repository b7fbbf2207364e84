/*
 * Runs a program to its end with fork and execv and hands back its exit code and everything it
 * printed. The child writes to two files instead of pipes, so large output cannot fill a pipe and
 * block it while the parent sits in waitpid. The files are read only after the child has ended,
 * then removed.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string StageDir() {
  const char* stage = std::getenv("QUINTOR_STAGE");
  // A variable that is set but empty counts as unset.
  return stage && *stage ? stage : QUINTOR_STAGE_DIR;
}

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingDir) {
  // Outside the working directory, which the program may list.
  const std::string base =
      (std::filesystem::temp_directory_path() / ("quintor-run-" + std::to_string(getpid())))
          .string();
  const std::string outPath = base + ".out";
  const std::string errPath = base + ".err";
  ProgramRun run;
  const pid_t child = fork();
  if (child == 0) {
    // _exit skips the exit handlers and stdio buffers copied from the parent; 126 means the
    // directory failed, 127 below that execv did.
    if (chdir(workingDir.c_str()) != 0) _exit(126);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_RDONLY);
    dup2(out, 1);
    dup2(err, 2);
    dup2(none, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // No display: the window host must not find one by accident.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Death by a signal becomes 128 plus its number: SIGKILL (9) gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

std::string MakeTempDir(const std::string& tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("quintor-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer; failure yields an empty
  // string.
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}
