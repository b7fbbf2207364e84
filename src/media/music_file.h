#pragma once
// Music files (.ms): fixed records of 256 bytes, of which the program writes and reads
// exactly one. The record is a length-prefixed string: byte 0 the length n, bytes 1..n the
// play string; the bytes after it mean nothing (they are written as 0 and never read).
// There is no header and no checksum.

#include <string_view>

#include "types/pstr.h"

// Creates or empties the file and writes the record of playString. Returns the DOS result
// code (0 when written), which is fetched here and never left pending.
int saveMusicFile(std::string_view name, std::string_view playString);

// Reads the first record of the file into playString. Returns the DOS result code: 0, or 2
// for a missing file, 100 for a file shorter than a record, ...; on failure playString
// keeps what it held and no error is left pending.
int loadMusicFile(std::string_view name, PStr<255>& playString);
