#include "support/running_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// In the child: never returns.
[[noreturn]] void StartChild(const std::string& program, const std::vector<std::string>& args,
                             const ProgramStart& start, const std::string& outPath,
                             const std::string& errPath) {
  const int none = open("/dev/null", O_RDWR);
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(none, 0);
  dup2(out, 1);
  dup2(err, 2);
  for (const int fd : {none, out, err})
    if (fd > 2) close(fd);
  if (chdir(start.workingDir.c_str()) != 0) _exit(126);
  const rlimit limit{start.fileSizeLimit, start.fileSizeLimit};
  setrlimit(RLIMIT_FSIZE, &limit);
  const rlimit files{start.descriptorLimit, start.descriptorLimit};
  if (start.descriptorLimit != RLIM_INFINITY) setrlimit(RLIMIT_NOFILE, &files);
  if (start.standardStreamsClosed)
    for (const int fd : {0, 1, 2}) close(fd);
  // As a program started from a terminal gets them, however the test was started (a job
  // in the background of a script has SIGINT and SIGQUIT ignored, which the program would
  // keep); a write past the file size limit then kills a program that does not ignore it.
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGXFSZ})
    std::signal(stop, SIG_DFL);
  // No display: the window host must not find one by accident.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const ProgramStart& start) {
  // The working directory's name is part of the file names, so children of one test process in
  // differently named directories do not share files.
  const std::string base = (std::filesystem::temp_directory_path() /
                            ("quintor-child-" + std::to_string(getpid()) + "-" +
                             std::filesystem::path(start.workingDir).filename().string()))
                               .string();
  outPath_ = base + ".out";
  errPath_ = base + ".err";
  pid_ = fork();
  if (pid_ == 0) StartChild(program, args, start, outPath_, errPath_);
}

RunningProgram::~RunningProgram() {
  // A child never waited for is killed and reaped here, so none outlives its object.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::filesystem::remove(outPath_);
  std::filesystem::remove(errPath_);
}

void RunningProgram::signal(int number) const {
  // The guard matters: kill with -1 would signal every process the user may reach.
  if (pid_ > 0) kill(pid_, number);
}

ProgramRun RunningProgram::wait() {
  ProgramRun run;
  if (pid_ <= 0) return run;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadAll(outPath_);
  run.err = ReadAll(errPath_);
  return run;
}

bool AwaitTemporaryOutput(const std::string& dir) {
  for (int i = 0; i < 500; ++i) {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".part") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
