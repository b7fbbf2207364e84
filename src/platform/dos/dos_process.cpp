#include "dos/dos_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <map>
#include <string>
#include <utility>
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

// The program hostName of an opened directory, opened for starting only; 0 or 2 when it
// is no regular file (a link included).
int OpenProgram(int dirFd, const std::string& hostName, HostFd& program) {
  program = HostFd(openat(dirFd, hostName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!program || fstat(program.get(), &st) != 0 || !S_ISREG(st.st_mode)) return kIoFileNotFound;
  return 0;
}

// Starts the opened program in the opened working directory and waits for it; 0 or a DOS
// error code. The child reaches both through descriptors, never through host paths, so no
// link put on the way meanwhile is followed.
int Spawn(int program, int workingDir, std::vector<std::string> args, std::uint16_t& exitCode) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The program's descriptor stays open in the child (a dup onto itself drops its
  // close-on-exec there), so an interpreter named by a script's first line can read it.
  const std::string programPath = "/proc/self/fd/" + std::to_string(program);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, program, program);
  posix_spawn_file_actions_addfchdir_np(&actions, workingDir);
  pid_t pid = 0;
  int err = posix_spawn(&pid, programPath.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return DosErrorOfSpawn(err);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return kIoAccessDenied;
  exitCode = WIFEXITED(status) ? static_cast<std::uint16_t>(WEXITSTATUS(status)) : kEndedByBreak;
  return 0;
}

std::map<std::string, LinkedProgram>& LinkedPrograms() {
  static std::map<std::string, LinkedProgram> programs;
  return programs;
}

// Starts the program hostName of the place's directory with the words of the tail in the
// current directory of C:; 0 or a DOS error code.
int Run(const DosPath& place, const std::string& hostName, std::string_view tail) {
  DosState& dos = dosState();
  HostFd program;
  if (int code = OpenProgram(place.dirFd.get(), hostName, program)) return code;
  HostFd workingDir = OpenHostDir(dos.currentDir);
  if (!workingDir) return kIoPathNotFound;
  std::vector<std::string> args = SplitTail(tail);
  args.insert(args.begin(), HostPath(place.dir, hostName));
  const auto linked = LinkedPrograms().find(hostName);
  if (linked == LinkedPrograms().end())
    return Spawn(program.get(), workingDir.get(), std::move(args), dos.dosExitCode);
  dos.dosExitCode = static_cast<std::uint8_t>(linked->second(args));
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
  DosPath place;
  HostEntry entry;
  int code = ResolveParent(path, place);
  if (code == 0) code = FindEntry(place.dirFd.get(), place.leaf, entry);
  if (code == 0 && entry.isDir()) code = kIoFileNotFound;
  if (code == 0) code = Run(place, entry.hostName, commandTail);
  dosState().dosError = code;
}

std::uint16_t DosExitCode() {
  return dosState().dosExitCode;
}

void LinkChildProgram(const std::string& hostName, LinkedProgram program) {
  if (program) {
    LinkedPrograms()[hostName] = program;
  } else {
    LinkedPrograms().erase(hostName);
  }
}
