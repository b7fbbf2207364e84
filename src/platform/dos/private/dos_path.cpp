#include "dos/private/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <utility>

#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/dos_search.h"
#include "types/cp866.h"

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

struct HostStat {
  std::string name;
  struct stat st;
};

// The subdirectory hostName of an opened directory, unless it is a link.
HostFd OpenSubdir(int dirFd, const std::string& hostName) {
  return HostFd(openat(dirFd, hostName.c_str(), kDirFlags | O_NOFOLLOW));
}

// The errno of an open that met a link or special file: as if nothing were there, which
// when creating means that the name is taken.
int AbsentError(int flags) {
  return (flags & O_CREAT) != 0 ? EEXIST : ENOENT;
}

// 0 when fd is a regular file, ready for blocking I/O; otherwise the errno to report.
int RegularFileError(int fd, int flags) {
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return AbsentError(flags);
  return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The components of a path after its drive part; empty components are passed over.
std::vector<std::string_view> SplitComponents(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || IsSeparator(rest[i])) {
      if (i > start) parts.push_back(rest.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Steps from the place's directory into the directory component; 0 or 3. A root has no
// parent entry, so ".." there is not found, as on DOS; nothing leads above C:\.
int StepInto(DosPath& place, std::string_view component) {
  if (component == ".") return 0;
  if (component == "..") {
    if (place.dir.empty()) return kIoPathNotFound;
    place.dir.pop_back();
    // Reopened from C:\ by name: the host parent of a directory moved meanwhile may lie
    // anywhere.
    place.dirFd = OpenHostDir(place.dir);
  } else {
    HostEntry entry;
    if (const int code = FindEntry(place.dirFd.get(), component, entry))
      return code == kIoFileNotFound ? kIoPathNotFound : code;
    if (!entry.isDir()) return kIoPathNotFound;
    place.dir.push_back(entry.hostName);
    place.dirFd = OpenSubdir(place.dirFd.get(), entry.hostName);
  }
  return place.dirFd ? 0 : DirErrorCode(errno);
}

// Drive part and starting directory of a path; 0 or a result code.
int StartOf(std::string_view path, DosPath& out, std::string_view& rest) {
  const DosState& dos = dosState();
  out = DosPath{};
  out.drive = dos.currentDrive;
  rest = path;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = DosUpCase(path[0]);
    if (letter < 'A' || letter > 'Z') return kIoInvalidDrive;
    out.drive = letter - 'A' + 1;
    out.namedDrive = true;
    rest = path.substr(2);
  }
  if (out.drive == DosState::kDriveA) return kIoDriveNotReady;
  if (out.drive != DosState::kDriveC) return kIoInvalidDrive;
  if (rest.empty() || !IsSeparator(rest.front())) out.dir = dos.currentDir;
  out.dirFd = OpenHostDir(out.dir);
  return out.dirFd ? 0 : DirErrorCode(errno);
}

}  // namespace

HostFd::~HostFd() {
  if (fd_ >= 0) close(fd_);
}

HostFd& HostFd::operator=(HostFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int HostFd::release() {
  return std::exchange(fd_, -1);
}

bool HostEntry::isDir() const {
  return (attr & kAttrDirectory) != 0;
}

std::string HostPath(const HostDir& dir, std::string_view hostName) {
  std::string path = dosState().hostRoot;
  for (const std::string& part : dir) path += "/" + part;
  if (!hostName.empty()) path += "/" + std::string(hostName);
  return path.empty() ? "/" : path;
}

HostFd OpenHostDir(const HostDir& dir) {
  HostFd current(open(HostPath({}).c_str(), kDirFlags));
  for (const std::string& part : dir) {
    if (!current) break;
    current = OpenSubdir(current.get(), part);
  }
  return current;
}

int DirErrorCode(int err) {
  return err == EMFILE || err == ENFILE ? kIoTooManyOpenFiles : kIoPathNotFound;
}

int OpenHostFile(int dirFd, const std::string& hostName, int flags) {
  // Non-blocking until the entry is known to be a regular file: a FIFO there would hold
  // the open for ever.
  int fd = openat(dirFd, hostName.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENXIO) errno = AbsentError(flags);
    return -1;
  }
  if (int err = RegularFileError(fd, flags)) {
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

std::uint32_t PackDosTime(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr || local.tm_year < 80) return (1u << 21) | (1u << 16);
  std::uint32_t date = static_cast<std::uint32_t>((std::min(local.tm_year - 80, 127) << 9) |
                                                  ((local.tm_mon + 1) << 5) | local.tm_mday);
  std::uint32_t time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                                  (std::min(local.tm_sec, 59) / 2));
  return date << 16 | time;
}

bool ListHostDir(int dirFd, std::vector<HostEntry>& entries) {
  entries.clear();
  // A descriptor of the listing's own, which starts at the first entry.
  HostFd own(openat(dirFd, ".", kDirFlags));
  DIR* handle = own ? fdopendir(own.get()) : nullptr;
  if (handle == nullptr) {
    const int err = errno;
    own = HostFd();
    errno = err;
    return false;
  }
  own.release();
  std::vector<HostStat> found;
  while (const dirent* ent = readdir(handle)) {
    std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    HostStat item{name, {}};
    // Links, dangling or not, and special files are no entries of the tree.
    if (fstatat(dirfd(handle), name.c_str(), &item.st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(item.st.st_mode) && !S_ISDIR(item.st.st_mode)) continue;
    found.push_back(std::move(item));
  }
  closedir(handle);
  std::sort(found.begin(), found.end(),
            [](const HostStat& a, const HostStat& b) { return a.name < b.name; });
  std::vector<std::string> names;
  for (const HostStat& item : found) names.push_back(item.name);
  std::vector<std::string> dosNames = AssignDosNames(names);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const struct stat& st = found[i].st;
    bool isDir = S_ISDIR(st.st_mode);
    HostEntry entry;
    entry.hostName = found[i].name;
    entry.dosName = dosNames[i];
    entry.attr = isDir ? kAttrDirectory : kAttrArchive;
    if (!isDir && ((st.st_mode & S_IWUSR) == 0 || st.st_nlink > 1)) entry.attr |= kAttrReadOnly;
    if (entry.hostName.front() == '.') entry.attr |= kAttrHidden;
    entry.size = isDir ? 0 : static_cast<std::int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
    entry.time = PackDosTime(st.st_mtime);
    entries.push_back(std::move(entry));
  }
  return true;
}

int ResolveParent(std::string_view path, DosPath& out) {
  std::string_view rest;
  if (int code = StartOf(path, out, rest)) return code;
  std::vector<std::string_view> parts = SplitComponents(rest);
  bool trailingSeparator = !rest.empty() && IsSeparator(rest.back());
  if (!parts.empty() && !trailingSeparator) {
    out.leaf = parts.back();
    parts.pop_back();
  }
  for (std::string_view part : parts)
    if (int code = StepInto(out, part)) return code;
  return 0;
}

int ResolveDir(std::string_view path, DosPath& out) {
  std::string_view rest;
  if (int code = StartOf(path, out, rest)) return code;
  for (std::string_view part : SplitComponents(rest))
    if (int code = StepInto(out, part)) return code;
  return 0;
}

int FindEntry(int dirFd, std::string_view leaf, HostEntry& entry) {
  std::string dosName;
  if (!NormalizeDosName(leaf, dosName)) return kIoFileNotFound;
  std::vector<HostEntry> entries;
  if (!ListHostDir(dirFd, entries)) return DirErrorCode(errno);
  for (HostEntry& candidate : entries) {
    if (candidate.dosName == dosName) {
      entry = std::move(candidate);
      return 0;
    }
  }
  return kIoFileNotFound;
}

int EnsureAbsent(int dirFd, std::string_view leaf) {
  HostEntry entry;
  const int code = FindEntry(dirFd, leaf, entry);
  return code == 0 ? kIoAccessDenied : code == kIoFileNotFound ? 0 : code;
}

std::string HostNameForNew(std::string_view leaf) {
  std::size_t dot = leaf.find('.');
  std::string name(leaf.substr(0, std::min<std::size_t>(dot, 8)));
  if (dot != std::string_view::npos && dot + 1 < leaf.size())
    name += "." + std::string(leaf.substr(dot + 1, 3));
  return cp866::toUtf8(name);
}

std::string DosNameOf(int dirFd, const std::string& hostName) {
  std::vector<HostEntry> entries;
  if (ListHostDir(dirFd, entries))
    for (const HostEntry& entry : entries)
      if (entry.hostName == hostName) return entry.dosName;
  return DosAlias(hostName, 1);
}
