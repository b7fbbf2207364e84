#include "mgm_session.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "dos/dos_drives.h"
#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/heap.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "types/cp866.h"

namespace fs = std::filesystem;

namespace {

// The DOS name the tree shows for a host entry: its own 8.3 name, or the alias it gets
// among the entries of its directory (files and directories in host-name order).
std::string dosNameOf(const fs::path& dir, const std::string& hostName) {
  std::string dosName;
  if (HostNameFitsDos(hostName, dosName)) return dosName;
  std::vector<std::string> names;
  std::error_code ec;
  // A directory that cannot be listed leaves names empty, so the result is empty too and open()
  // reports it.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) || entry.is_directory(ec))
      names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no set order. After the sort dosNames runs parallel to names, so an
  // index into one serves the other.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> dosNames = AssignDosNames(names);
  const auto at = std::find(names.begin(), names.end(), hostName);
  return at == names.end() ? std::string{} : dosNames[static_cast<std::size_t>(at - names.begin())];
}

}  // namespace

// A PC already there (the fuzz targets' own) is used as it is.
FrameSession::FrameSession()
    : machine_(Machine::exists() ? nullptr : std::make_unique<Machine>()) {}

bool FrameSession::open(const std::string& hostPath, std::string& error) {
  std::error_code ec;
  const fs::path path = fs::absolute(hostPath, ec);
  if (ec || !fs::is_regular_file(path, ec)) {
    error = "no such file";
    return false;
  }
  const fs::path dir = path.parent_path();
  if (!DosInit(dir.string(), dir.string(), &error)) return false;
  ResetHeap();
  dosName_ = dosNameOf(dir, path.filename().string());
  if (dosName_.empty()) {
    error = "the file has no DOS name in its directory";
    return false;
  }
  assignFrame(dosName_);
  IoChecksOff checks;
  openFrame();
  if (const int code = IOResult(); code != 0) {
    error = "cannot be opened (DOS error " + std::to_string(code) + ")";
    return false;
  }
  if (frameSize() < kHeaderSize) {
    error =
        "not a frame: " + std::to_string(frameSize()) + " bytes, shorter than its 30-byte header";
    return false;
  }
  return true;
}

std::string hostText(std::string_view cp866Text) {
  return cp866::toUtf8(cp866Text);
}
