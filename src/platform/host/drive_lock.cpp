#include "host/drive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The process holding a lock of flock on the file st describes, from /proc/locks
// ("1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"); 0 when it is not listed.
long LockHolder(const struct stat& st) {
  char file[64];
  std::snprintf(file, sizeof file, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, id;
    long pid = 0;
    if (fields >> number >> kind) {
      // A lock someone waits for is listed as "-> FLOCK ...".
      if (kind == "->") continue;
      if (kind == "FLOCK" && fields >> mode >> access >> pid >> id && id == file) return pid;
    }
  }
  return 0;
}

}  // namespace

DriveLock::~DriveLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DriveLock::take(const std::string& directory, std::string* error) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = directory + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    struct stat st {};
    const long holder = err == EWOULDBLOCK && ::fstat(fd, &st) == 0 ? LockHolder(st) : 0;
    ::close(fd);
    // A file system without locks cannot tell: the run goes on there as before.
    if (err != EWOULDBLOCK) return true;
    if (error) {
      *error = directory + " is in use by another run";
      if (holder != 0) *error += " (process " + std::to_string(holder) + ")";
    }
    return false;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}
