#include "dos/dos_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/private/dos_path.h"
#include "dos/private/dos_state.h"
#include "types/cp866.h"

extern char** environ;

namespace {

constexpr std::string_view kEnvironment[] = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\"};
constexpr int kDosErrorNoMemory = 8;
constexpr int kDosErrorBadFormat = 11;
constexpr std::uint16_t kEndedByBreak = 0x0100;

// The host arguments of a command tail: its blank-separated words in UTF-8.
std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < tail.size()) {
    if (tail[i] == ' ' || tail[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = tail.find_first_of(" \t", i);
    if (end == std::string_view::npos) end = tail.size();
    words.push_back(cp866::toUtf8(tail.substr(i, end - i)));
    i = end;
  }
  return words;
}

int DosErrorOfSpawn(int err) {
  switch (err) {
    case ENOENT:
      return kIoFileNotFound;
    case ENOMEM:
      return kDosErrorNoMemory;
    case ENOEXEC:
      return kDosErrorBadFormat;
    default:
      return kIoAccessDenied;
  }
}

// Starts the host program and waits for it; 0 or a DOS error code.
int Spawn(const std::string& program, std::string_view tail, std::uint16_t& exitCode) {
  std::vector<std::string> args = SplitTail(tail);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  DosState& dos = dosState();
  std::string workingDir = HostPath(dos.currentDir);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t pid = 0;
  int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return DosErrorOfSpawn(err);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return kIoAccessDenied;
  exitCode = WIFEXITED(status) ? static_cast<std::uint16_t>(WEXITSTATUS(status)) : kEndedByBreak;
  return 0;
}

}  // namespace

std::string GetEnv(std::string_view name) {
  std::string wanted = DosUpper(name) + "=";
  for (std::string_view entry : kEnvironment)
    if (DosUpper(entry.substr(0, wanted.size())) == wanted)
      return std::string(entry.substr(wanted.size()));
  return {};
}

int EnvCount() {
  return static_cast<int>(std::size(kEnvironment));
}

std::string EnvStr(int index) {
  if (index < 1 || index > EnvCount()) return {};
  return std::string(kEnvironment[index - 1]);
}

void Exec(std::string_view path, std::string_view commandTail) {
  DosState& dos = dosState();
  DosPath place;
  HostEntry entry;
  int code = ResolveParent(path, place);
  if (code == 0 && (!FindEntry(place.dir, place.leaf, entry) || entry.isDir()))
    code = kIoFileNotFound;
  if (code == 0) code = Spawn(HostPath(place.dir, entry.hostName), commandTail, dos.dosExitCode);
  dos.dosError = code;
}

std::uint16_t DosExitCode() {
  return dosState().dosExitCode;
}
