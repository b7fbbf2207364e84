/*
 * Writes an output to a temporary file beside its target and renames it into place. An OutputFile
 * goes through open(), writing to the stream, and commit(); one that ends without commit() is
 * discarded by its destructor. While temporaryPath_ is not empty, there is a file still to be
 * renamed or removed. The maker's identity in the temporary name lets RemoveStaleOutputs tell
 * files of dead processes from those of runs still going.
 */
#include "host/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "host/process_identity.h"

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

std::string DirectoryOf(const std::string& hostPath) {
  const std::string directory = fs::path(hostPath).parent_path().string();
  return directory.empty() ? "." : directory;
}

// A symbolic link to a file is written through: the file it names is replaced, not the link.
std::string FinalPath(const std::string& hostPath) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(hostPath, ec))) return hostPath;
  // canonical() needs the target to exist; for a dangling link the link's own path is used.
  const fs::path target = fs::canonical(hostPath, ec);
  return ec ? hostPath : target.string();
}

constexpr std::string_view kTemporaryPrefix = ".quintor-";
constexpr std::string_view kTemporaryExtension = ".part";

// Whether name is a temporary file's name; its maker in process.
bool IsTemporaryName(std::string_view name, ProcessIdentity& process) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporaryExtension)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporaryExtension.size());
  std::string_view number;
  // What follows the identity must be a dash and at least one digit: -12 passes, a lone dash does
  // not.
  if (!ParseIdentityTag(name, process, number) || number.size() < 2 || number.front() != '-')
    return false;
  return number.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// The longest name the file system of directory takes (255 where it does not say).
long NameMaxOf(const std::string& directory) {
  errno = 0;
  const long max = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  return max > 0 ? max : 255;
}

}  // namespace

std::string ResolvedOutputPath(const std::string& hostPath) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(FinalPath(hostPath), ec);
  if (ec) return hostPath;
  // weakly_canonical accepts a path whose last parts do not exist yet, as for a new output.
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal().string() : resolved.string();
}

void RemoveStaleOutputs(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    ProcessIdentity maker;
    if (!IsTemporaryName(entry->d_name, maker) || IsRunning(maker)) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Only regular files of this user are removed; a link of that name is seen as a link and left
    // alone.
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool CheckOutputPath(const std::string& hostPath, std::string* error) {
  const std::string path = FinalPath(hostPath);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return Fail(error, hostPath + ": is a directory");
  if (fs::exists(status)) {
    // Renaming over a device or a pipe would replace it rather than write to it.
    if (!fs::is_regular_file(status)) return Fail(error, hostPath + ": not a regular file");
    // rename() asks nothing of the old file's own write permission, so a read-only file has to be
    // refused here.
    if (::access(path.c_str(), W_OK) != 0)
      return Fail(error, hostPath + ": " + std::strerror(errno));
  }
  const std::string directory = DirectoryOf(path);
  if (!fs::is_directory(directory, ec))
    return Fail(error, hostPath + ": no such directory " + directory);
  // Needed even when the file exists: the temporary file is created in this directory and renamed
  // there.
  if (::access(directory.c_str(), W_OK | X_OK) != 0)
    return Fail(error, hostPath + ": directory " + directory + ": " + std::strerror(errno));
  const std::string name = fs::path(path).filename().string();
  if (static_cast<long>(name.size()) > NameMaxOf(directory) ||
      fs::absolute(path, ec).string().size() >= PATH_MAX)
    return Fail(error, hostPath + ": " + std::strerror(ENAMETOOLONG));
  return true;
}

OutputFile::~OutputFile() {
  discard();
}

std::FILE* OutputFile::open(const std::string& hostPath, std::string* error) {
  // Shared by all OutputFile objects in the process, so two open at once get different names.
  static std::atomic<int> made{0};
  static const std::string maker = IdentityTag(ThisProcess());
  discard();
  path_ = hostPath;
  target_ = FinalPath(hostPath);
  const std::string prefix =
      DirectoryOf(target_) + "/" + std::string(kTemporaryPrefix) + maker + "-";
  int fd = -1;
  while (fd < 0) {
    const std::string candidate =
        prefix + std::to_string(++made) + std::string(kTemporaryExtension);
    // O_EXCL fails with EEXIST when the name is taken, and the loop tries the next number; other
    // errors end it.
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporaryPath_ = candidate;
    } else if (errno != EEXIST) {
      Fail(error, hostPath + ": " + std::strerror(errno));
      return nullptr;
    }
  }
  // A file that is replaced keeps its permissions.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    Fail(error, hostPath + ": " + std::strerror(errno));
    ::close(fd);
    discard();
  }
  return file_;
}

bool OutputFile::commit(std::string* error) {
  if (temporaryPath_.empty()) return Fail(error, path_ + ": nothing was written");
  // fclose writes out what is still buffered, so a full disk may show up first here.
  const bool closed = std::fclose(file_) == 0;
  // fclose ends the stream even when it fails; a pointer kept here would be closed again by
  // discard().
  file_ = nullptr;
  if (!closed || std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    // Copied before discard(), whose calls may change errno.
    const std::string reason = std::strerror(errno);
    discard();
    return Fail(error, path_ + ": " + reason);
  }
  // With the name cleared, a later discard() has nothing to remove and a second commit() fails.
  temporaryPath_.clear();
  return true;
}

void OutputFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (temporaryPath_.empty()) return;
  ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
}

bool WriteTextFile(const std::string& hostPath, const std::string& text, std::string* error) {
  OutputFile output;
  std::FILE* file = output.open(hostPath, error);
  if (!file) return false;
  // A short write returns without commit(), and output's destructor then removes the temporary
  // file.
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
    return Fail(error, hostPath + ": " + std::strerror(errno));
  return output.commit(error);
}
