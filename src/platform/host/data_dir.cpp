/*
 * Locates everything from the executable's own path, looked up again on each call, so the working
 * directory has no influence; DataDir falls back to the executable's directory when the installed
 * layout is not found.
 */
#include "host/data_dir.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path PrefixDir() {
  return fs::path(ExecutableDir()).parent_path();
}

}  // namespace

std::string ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string InstalledDataDir() {
  if (fs::path(ExecutableDir()).filename() != "bin") return {};
  const fs::path data = PrefixDir() / "share" / "quintor";
  std::error_code ec;
  // With the error code, a failed lookup yields an empty string, not an exception.
  return fs::is_regular_file(data / "quintor.win", ec) ? data.string() : std::string();
}

std::string InstalledProgramDir() {
  return (PrefixDir() / "lib" / "quintor").string();
}

std::string DataDir() {
  const std::string installed = InstalledDataDir();
  return installed.empty() ? ExecutableDir() : installed;
}
