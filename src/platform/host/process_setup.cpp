#include "host/process_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace {

// The number of descriptors open now; 3 where /proc does not tell (the listing's own
// descriptor is not counted).
int OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return 3;
  int count = -1;  // the listing's own
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.') ++count;
  ::closedir(dir);
  return count;
}

}  // namespace

void PrepareProcess() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is fd itself: those below it are open by now.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

bool ReserveDescriptors(std::string* error) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return true;
  const rlim_t needed = static_cast<rlim_t>(OpenDescriptors() + kRunDescriptors);
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return true;
  const rlim_t most = limit.rlim_max;
  limit.rlim_cur = needed;
  if ((most == RLIM_INFINITY || most >= needed) && ::setrlimit(RLIMIT_NOFILE, &limit) == 0)
    return true;
  if (error)
    *error = "too few file descriptors: a run needs " + std::to_string(needed) + ", the limit is " +
             (most == RLIM_INFINITY ? std::string("unlimited") : std::to_string(most)) +
             " (ulimit -n)";
  return false;
}
