#include "fonts/font_file.h"

#include <cstdint>
#include <vector>

#include "dos/dos_file.h"
#include "dos/dos_io.h"

namespace {

// Larger than any font the format can describe: the tables and the most stroke data.
constexpr std::int32_t kMaxFontFileBytes =
    static_cast<std::int32_t>(kChrHeaderOffset + kChrHeaderSize + 3 * 256 + kChrMaxStrokeBytes);

}  // namespace

bool readFontFile(std::string_view name, ChrImage& font) {
  font = ChrImage{};
  IoChecksOff checksOff;
  DosFile file;
  Assign(file, name);
  Reset(file, 1);
  if (IOResult() != 0) return false;
  const std::int32_t size = FileSize(file);
  bool read = IOResult() == 0 && size > 0 && size <= kMaxFontFileBytes;
  std::vector<std::uint8_t> bytes;
  if (read) {
    bytes.resize(static_cast<std::size_t>(size));
    std::uint32_t got = 0;
    BlockRead(file, bytes.data(), static_cast<std::uint32_t>(size), got);
    read = IOResult() == 0 && got == static_cast<std::uint32_t>(size);
  }
  // Every earlier result has been fetched, so the file is closed in any case.
  Close(file);
  IOResult();
  return read && parseChr(bytes, font) == ChrError::None;
}
