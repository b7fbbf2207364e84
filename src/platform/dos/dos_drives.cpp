/*
 * Maps drive C: onto a host directory tree and carries out directory commands there. One shared
 * state holds the host root, the current directory as a list of host names, and the file handles;
 * dosState sets it up from the process's working directory at first use unless DosInit did so
 * earlier. ChDir, MkDir and RmDir work only if IoReady allows, pass their result code to IoFail
 * and end with IoCheck.
 */
#include "dos/dos_drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/private/dos_path.h"
#include "dos/private/dos_state.h"

namespace {

DosState state;

// The absolute host path of an existing path, or "" with errno set.
std::string RealPath(const std::string& path) {
  // Given a null buffer, realpath allocates the result, which must be freed here.
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string out = real;
  std::free(real);
  return out;
}

HostDir SplitHostPath(std::string_view relative) {
  HostDir parts;
  std::size_t start = 0;
  while (start < relative.size()) {
    // With no slash left, find gives npos and min turns it into the end of the text. Empty parts
    // are skipped, so "a//b/" yields a and b.
    std::size_t end = std::min(relative.find('/', start), relative.size());
    if (end > start) parts.emplace_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Removes an empty directory of the tree other than C:\; 0 or a result code.
int RemoveHostDir(const HostDir& dir) {
  // Needs a non-empty dir: the last part is removed relative to its opened parent.
  HostFd parent = OpenHostDir(HostDir(dir.begin(), dir.end() - 1));
  if (!parent) return DirErrorCode(errno);
  if (unlinkat(parent.get(), dir.back().c_str(), AT_REMOVEDIR) == 0) return 0;
  // Hosts may report a directory that is not empty by either code.
  return errno == ENOTEMPTY || errno == EEXIST ? kIoAccessDenied
                                               : CodeFromErrno(errno, kIoAccessDenied);
}

void CloseHandles() {
  for (HostHandle& handle : state.handles) {
    if (handle.fd >= 0) close(handle.fd);
    handle = HostHandle{};
  }
}

}  // namespace

DosState& dosState() {
  if (!state.initialized) {
    char* cwd = getcwd(nullptr, 0);
    std::string dir = cwd != nullptr ? cwd : "";
    std::free(cwd);
    // A working directory that cannot be mapped leaves C: on a path that does not exist,
    // so every access fails instead of reaching some other host directory.
    if (dir.empty() || !DosInit(dir, dir, nullptr)) {
      // Marked as set up so that later calls do not try again.
      state.initialized = true;
      state.hostRoot = "/nonexistent-drive-c";
    }
  }
  return state;
}

bool DosInit(const std::string& hostRoot, const std::string& hostWorkingDir, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = "drive C: " + hostRoot + ": " + reason;
    return false;
  };
  // All checks come before the old state is touched, so a failed call leaves the drive as it was.
  std::string root = RealPath(hostRoot);
  if (root.empty()) return fail(std::strerror(errno));
  struct stat st;
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail("not a directory");
  if (access(root.c_str(), R_OK | X_OK) != 0) return fail(std::strerror(errno));

  // Must run before the reset, which would lose the open descriptors.
  CloseHandles();
  state = DosState{};
  // A root of "/" is stored empty, so that appending "/" does not double the slash.
  state.hostRoot = root == "/" ? "" : root;
  std::string workingDir = RealPath(hostWorkingDir);
  std::string prefix = state.hostRoot + "/";
  // The slash in the prefix keeps /a/dosx from matching root /a/dos. A working directory at or
  // outside the root leaves the current directory at C:\.
  if (workingDir.size() > prefix.size() && workingDir.compare(0, prefix.size(), prefix) == 0)
    state.currentDir = SplitHostPath(std::string_view(workingDir).substr(prefix.size()));
  state.initialized = true;
  return true;
}

void ResetDos() {
  CloseHandles();
  // The next dosState call sets the drive up again from the working directory.
  state = DosState{};
}

std::string GetDir(std::uint8_t drive) {
  const DosState& dos = dosState();
  int number = drive == 0 ? dos.currentDrive : drive;
  std::string text = std::string(1, static_cast<char>('A' + number - 1)) + ":";
  if (number != DosState::kDriveC || dos.currentDir.empty()) return text + "\\";
  HostDir walked;
  for (const std::string& part : dos.currentDir) {
    // Each host name is turned into its DOS name within its own parent, so walked grows only
    // afterwards.
    text += "\\" + DosNameOf(OpenHostDir(walked).get(), part);
    walked.push_back(part);
  }
  return text;
}

void ChDir(std::string_view path) {
  if (IoReady()) {
    DosPath target;
    int code = path.empty() ? kIoPathNotFound : ResolveDir(path, target);
    if (code == 0) {
      DosState& dos = dosState();
      // Changed only once the path has resolved; a failed ChDir keeps the old directory and drive.
      dos.currentDir = target.dir;
      if (target.namedDrive) dos.currentDrive = target.drive;
    }
    IoFail(code);
  }
  IoCheck();
}

void MkDir(std::string_view path) {
  if (IoReady()) {
    DosPath target;
    std::string dosName;
    int code = ResolveParent(path, target);
    // The first failing step sets the code and skips the rest.
    if (code == 0 && !NormalizeDosName(target.leaf, dosName)) code = kIoPathNotFound;
    if (code == 0) code = EnsureAbsent(target.dirFd.get(), target.leaf);
    if (code == 0 && mkdirat(target.dirFd.get(), HostNameForNew(target.leaf).c_str(), 0777) != 0)
      code = CodeFromErrno(errno, kIoAccessDenied);
    IoFail(code);
  }
  IoCheck();
}

void RmDir(std::string_view path) {
  if (IoReady()) {
    DosPath target;
    int code = path.empty() ? kIoPathNotFound : ResolveDir(path, target);
    // An empty list is the root, refused like the current directory.
    if (code == 0 && (target.dir.empty() || target.dir == dosState().currentDir))
      code = kIoCurrentDirectory;
    if (code == 0) code = RemoveHostDir(target.dir);
    IoFail(code);
  }
  IoCheck();
}

bool QueryDriveParams(std::uint8_t drive, std::uint8_t& blockDrive) {
  int number = drive == 0 ? dosState().currentDrive : drive;
  if (number != DosState::kDriveC) return false;
  blockDrive = static_cast<std::uint8_t>(number - 1);
  return true;
}
