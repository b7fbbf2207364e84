#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
  const fs::path target = fs::canonical(hostPath, ec);
  return ec ? hostPath : target.string();
}

}  // namespace

bool CheckOutputPath(const std::string& hostPath, std::string* error) {
  const std::string path = FinalPath(hostPath);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return Fail(error, hostPath + ": is a directory");
  if (fs::exists(status)) {
    // Renaming over a device or a pipe would replace it rather than write to it.
    if (!fs::is_regular_file(status)) return Fail(error, hostPath + ": not a regular file");
    if (::access(path.c_str(), W_OK) != 0)
      return Fail(error, hostPath + ": " + std::strerror(errno));
  }
  const std::string directory = DirectoryOf(path);
  if (!fs::is_directory(directory, ec))
    return Fail(error, hostPath + ": no such directory " + directory);
  if (::access(directory.c_str(), W_OK | X_OK) != 0)
    return Fail(error, hostPath + ": directory " + directory + ": " + std::strerror(errno));
  return true;
}

OutputFile::~OutputFile() {
  discard();
}

std::FILE* OutputFile::open(const std::string& hostPath, std::string* error) {
  static std::atomic<int> made{0};
  discard();
  path_ = hostPath;
  target_ = FinalPath(hostPath);
  const std::string prefix = DirectoryOf(target_) + "/.quintor-" + std::to_string(::getpid()) + "-";
  int fd = -1;
  while (fd < 0) {
    const std::string candidate = prefix + std::to_string(++made) + ".part";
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
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed || std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    discard();
    return Fail(error, path_ + ": " + reason);
  }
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
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
    return Fail(error, hostPath + ": " + std::strerror(errno));
  return output.commit(error);
}
