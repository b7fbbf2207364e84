/*
 * A music file is one 256-byte record: a length byte, up to 255 characters, then zeros. Both
 * directions switch I/O checks off and report failure through the returned code, where 0 means
 * success.
 */
#include "media/music_file.h"

#include <array>
#include <cstdint>

#include "dos/dos_file.h"
#include "dos/dos_io.h"

namespace {

constexpr std::uint16_t kRecordBytes = 256;
using MusicRecord = std::array<std::uint8_t, kRecordBytes>;

MusicRecord encodeRecord(std::string_view playString) {
  // Zeroed so that the bytes after the text have a fixed value in the file.
  MusicRecord record{};
  const PStr<255> text(playString);
  record[0] = text.len;
  for (std::size_t i = 0; i < text.size(); ++i)
    record[1 + i] = static_cast<std::uint8_t>(text.chars[i]);
  return record;
}

void decodeRecord(const MusicRecord& record, PStr<255>& playString) {
  const std::uint8_t length = record[0];
  playString.assign(std::string_view(reinterpret_cast<const char*>(record.data() + 1), length));
}

}  // namespace

int saveMusicFile(std::string_view name, std::string_view playString) {
  const MusicRecord record = encodeRecord(playString);
  IoChecksOff checks;
  DosFile f;
  Assign(f, name);
  Rewrite(f, kRecordBytes);
  BlockWrite(f, record.data(), 1);
  // Taken before Close, so that a failed write and a failed close are told apart; the earlier one
  // wins.
  int code = IOResult();
  Close(f);
  const int closeCode = IOResult();
  return code != 0 ? code : closeCode;
}

int loadMusicFile(std::string_view name, PStr<255>& playString) {
  MusicRecord record{};
  IoChecksOff checks;
  DosFile f;
  Assign(f, name);
  Reset(f, kRecordBytes);
  BlockRead(f, record.data(), 1);
  const int code = IOResult();
  Close(f);
  // Fetches the close result so that it does not linger for a later IOResult.
  IOResult();
  // After a failure playString keeps its former value.
  if (code == 0) decodeRecord(record, playString);
  return code;
}
