#pragma once
// Directory search: FindFirst and FindNext walk the entries of one directory that match
// a wildcard mask and a search attribute, as DOS reports them: NAME.EXT in capitals, the
// attribute byte, size and packed time; "." and ".." come first in a subdirectory.
// Results go to DosError (dos_io.h): 0, 3 (no such directory), 18 (no more entries), 15
// or 152.

#include <cstdint>
#include <string_view>
#include <vector>

#include "types/pstr.h"

// Attribute bits of a directory entry.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;  // the host file is not writable
inline constexpr std::uint8_t kAttrHidden = 0x02;    // the host name begins with "."
inline constexpr std::uint8_t kAttrSysFile = 0x04;
inline constexpr std::uint8_t kAttrVolumeId = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;  // every regular file
inline constexpr std::uint8_t kAttrAnyFile = 0x3F;

// One entry found.
struct SearchHit {
  PStr<12> name;
  std::uint8_t attr = 0;
  std::uint32_t time = 0;  // packed DOS date (high word) and time (low word)
  std::int32_t size = 0;
};

// The search record: the entry found last, and the entries still to come.
struct SearchRec {
  PStr<12> name;
  std::uint8_t attr = 0;
  std::uint32_t time = 0;
  std::int32_t size = 0;
  std::vector<SearchHit> pending;
  std::size_t next = 0;
};

// Starts a search of path (directory part and mask, "C:\DEMO\*.MGM"). Normal files always
// match the attribute; hidden, system and directory entries only when attr asks for them.
void FindFirst(std::string_view path, std::uint8_t attr, SearchRec& s);
void FindNext(SearchRec& s);
