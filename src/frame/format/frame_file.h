#pragma once
// The one frame file of the program: a binary file of 1-byte records, so positions and
// sizes are byte counts, with the name it was assigned with. Calls on a file in the wrong
// state do nothing (see each call). On top of it the little-endian values of the format:
// 16-bit words, 6-byte reals, short strings and 81-byte name fields.

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/dos_file.h"
#include "types/pstr.h"

struct FrameFile {
  DosFile file;
  bool readShort = false;  // a read or skip stopped at the end short of its bytes since cleared
};

extern FrameFile frameFile;

// No frame file, as at load time; an open file is forgotten, and closed by the DOS reset.
void ResetFrameFile();

// Always.
void assignFrame(std::string_view name);
// When assigned, open or closed: opens the existing file for reading and writing at 0.
void openFrame();
// When assigned, open or closed: creates or empties the file, at 0.
void createFrame();
// When open.
void closeFrame();
// When assigned; an open file is closed first.
void eraseFrame();
// When open: cuts the file at the current position.
void truncateFrame();
// When open.
void seekFrame(std::int32_t pos);

void writeFrame(const void* buf, std::uint32_t count);
// Reads up to count bytes and gives the number delivered; fewer at the end of the file.
std::uint32_t readFrame(void* buf, std::uint32_t count);
std::int32_t framePos();
std::int32_t frameSize();
bool frameEof();
std::string frameFileName();

// --- values; a value cut short by the end of the file keeps the bytes it had beyond the
// last one delivered, the rest of the variable is as it was ---
void readInt16(std::int16_t& value);
void readReal48(double& value);
// Length byte, then that many characters; gives the number of characters delivered.
std::uint8_t readShortString(PStr<255>& s);
// 81 bytes: length byte, 80 character places. A length above 80 is cut to 80. Gives the
// number of the string's characters delivered.
std::uint8_t readNameField(PStr<80>& s);

void writeInt16(std::int16_t value);
void writeReal48(double value);
void writeShortString(std::string_view s);
// The places beyond the text are written as zeros.
void writeNameField(std::string_view s);

// Moves the position on by count bytes, stopping at the end of the file (a short skip).
void skipFrameBytes(std::int32_t count);

// The directory of the frame file (its name cut after the last ':' or '\') put in front of
// name, unless name has a drive (':') or starts at a root ('\').
std::string resolveAgainstFrame(std::string_view name);
// The directory part alone, "" when the name has none.
std::string frameDirectory();
