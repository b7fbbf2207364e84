/*
 * Gives a test a small or a read-only directory by mounting over it inside a mount namespace
 * private to the process. Both mount methods first pass through OwnMountNamespace, which does its
 * work once and keeps the result for later calls. What they change is noted in mounted_ or
 * chmodded_, and the destructor undoes just that.
 */
#include "support/test_mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Once per process: mounts made from now on stay in this process and its children.
bool OwnMountNamespace(std::string& why) {
  // -1 means not tried yet, 0 success, and a positive value the errno of the one attempt, which is
  // not repeated.
  static int error = -1;
  if (error < 0) {
    error = 0;
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      error = errno;
  }
  if (error != 0) why = std::string("no mount namespace of its own: ") + std::strerror(error);
  return error == 0;
}

bool CanCreateIn(const std::string& dir) {
  const std::string probe = dir + "/.write-probe";
  // Creates a real file because mode bits alone do not stop root.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace

TestMount::~TestMount() {
  if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
  if (!chmodded_.empty()) chmod(chmodded_.c_str(), 0700);
}

bool TestMount::mountSmall(const std::string& dir, std::size_t sizeBytes, std::string& why) {
  if (!OwnMountNamespace(why)) {
    why = "cannot mount a small filesystem here: " + why;
    return false;
  }
  const std::string options = "size=" + std::to_string(sizeBytes);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
    return false;
  }
  mounted_ = dir;
  return true;
}

bool TestMount::makeReadOnly(const std::string& dir, std::string& why) {
  std::string noMount;
  if (OwnMountNamespace(noMount) &&
      mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0) {
    // Noted before the remount, so the bind mount is undone even if that step fails.
    mounted_ = dir;
    // A new bind mount ignores MS_RDONLY, so the flag needs this second call.
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      noMount = std::string("cannot remount read-only: ") + std::strerror(errno);
  } else if (chmod(dir.c_str(), 0555) == 0) {
    chmodded_ = dir;
  }
  if (!CanCreateIn(dir)) return true;
  why =
      "cannot make a read-only directory here (" + noMount + "; its mode does not bind this user)";
  return false;
}

void FillFilesystem(const std::string& dir) {
  const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const std::vector<char> zeros(4096, 0);
  // Whole pages first, then what is left byte by byte.
  while (write(fd, zeros.data(), zeros.size()) > 0) {
  }
  while (write(fd, zeros.data(), 1) > 0) {
  }
  close(fd);
}
