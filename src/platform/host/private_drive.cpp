/*
 * Makes, fills and removes the temporary directory that serves as a drive. create() names it after
 * the process, so that RemoveStalePrivateDrives can later tell directories of dead processes from
 * those in use. Below the top directory, removal works on open descriptors and entry names rather
 * than full paths, so that a link met on the way is deleted itself and not entered.
 */
#include "host/private_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "host/process_identity.h"

namespace {

constexpr std::string_view kDrivePrefix = "quintor-";
constexpr std::size_t kRandomPartSize = 7;  // "-XXXXXX", filled in by mkdtemp

std::string TempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// Whether name is a private drive's name; its maker in process.
bool IsDriveName(std::string_view name, ProcessIdentity& process) {
  if (!name.starts_with(kDrivePrefix)) return false;
  name.remove_prefix(kDrivePrefix.size());
  std::string_view rest;
  return ParseIdentityTag(name, process, rest) && rest.size() == kRandomPartSize &&
         rest.front() == '-';
}

// Removes the entries of the open directory dirFd (which it closes), then nothing else.
bool RemoveContents(int dirFd) {
  // fdopendir takes over dirFd, so closedir closes it at the end; when it fails, the descriptor is
  // still ours to close.
  DIR* dir = fdopendir(dirFd);
  if (!dir) {
    close(dirFd);
    return false;
  }
  bool ok = true;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW makes this fail if the entry has been turned into a link since fstatat.
      const int sub =
          openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // ok stands last so that the removal runs even after an earlier failure; the result stays
      // false, but as much as possible goes.
      ok = sub >= 0 && RemoveContents(sub) && ok;
      ok = unlinkat(dirfd(dir), entry->d_name, AT_REMOVEDIR) == 0 && ok;
    } else {
      ok = unlinkat(dirfd(dir), entry->d_name, 0) == 0 && ok;
    }
  }
  closedir(dir);
  return ok;
}

bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string* error) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::skip_existing, ec);
  if (ec) {
    if (error) *error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool PrivateDrive::create(std::string* error) {
  std::string pattern =
      TempRoot() + "/" + std::string(kDrivePrefix) + IdentityTag(ThisProcess()) + "-XXXXXX";
  // mkdtemp fills in the six X characters in place, so pattern is the real path afterwards.
  if (!mkdtemp(pattern.data())) {
    if (error)
      *error = "cannot make a private directory in " + TempRoot() + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  return true;
}

void PrivateDrive::remove() {
  if (path_.empty()) return;
  RemoveTreeNoFollow(path_);
  // Cleared so that the destructor does nothing after an explicit remove().
  path_.clear();
}

void RemoveStalePrivateDrives() {
  const std::string root = TempRoot();
  DIR* dir = opendir(root.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    ProcessIdentity maker;
    if (!IsDriveName(entry->d_name, maker) || IsRunning(maker)) continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode) && st.st_uid == geteuid())
      RemoveTreeNoFollow(root + "/" + entry->d_name);
  }
  closedir(dir);
}

bool CopyDriveFiles(const std::vector<std::string>& fromDirs, const std::string& toDir,
                    std::string* error) {
  namespace fs = std::filesystem;
  for (const std::string& from : fromDirs) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
      // is_regular_file follows links, so a link to a file passes it and needs the second test.
      if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
      // When two source directories have a file of one name, the earlier in fromDirs wins.
      if (!CopyFile(it->path(), fs::path(toDir) / it->path().filename(), error)) return false;
    }
    // Set when from cannot be opened or a step fails; either ends the loop early.
    if (ec) {
      if (error) *error = "cannot read " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool RemoveTreeNoFollow(const std::string& path) {
  struct stat st;
  // A path that is already gone counts as removed.
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
  const int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  const bool emptied = RemoveContents(dir);
  return rmdir(path.c_str()) == 0 && emptied;
}
