#pragma once
// Files as the program's language has them: a file variable bound to a DOS path by
// Assign, opened with a record size, read and written in whole records through DOS
// handles (15 files may be open at once). Every operation reports through the pending
// I/O result of dos_io.h and does nothing while an earlier result is pending.

#include <cstdint>
#include <string>
#include <string_view>

enum class FileState : std::uint8_t { Unassigned, Closed, Open };

// The file variable.
struct DosFile {
  std::string name;  // the path given to Assign (CP866)
  FileState state = FileState::Unassigned;
  int handle = 0;               // DOS handle while open
  std::uint16_t recSize = 128;  // bytes per record
};

// Binds the variable to a path; does no I/O (a file still open is closed).
void Assign(DosFile& f, std::string_view name);
// Opens an existing file at record 0, for reading and writing where the host allows
// writing (a read-only file opens for reading: writes to it fail with 5). An open file is
// closed first. A record size of 0 is a run-time error (200).
void Reset(DosFile& f, std::uint16_t recSize = 128);
// Creates the file, or empties an existing one; a new file keeps the letter case of its
// name as the program wrote it, cut to 8.3.
void Rewrite(DosFile& f, std::uint16_t recSize = 128);
void Close(DosFile& f);

// Reads or writes count records. Without result, fewer records than asked is an error
// (100 reading, 101 writing); with result, the number of whole records moved is stored.
// A full disk writes what fits: a short count, an error only without result.
void BlockRead(DosFile& f, void* buf, std::uint32_t count);
void BlockRead(DosFile& f, void* buf, std::uint32_t count, std::uint32_t& result);
void BlockWrite(DosFile& f, const void* buf, std::uint32_t count);
void BlockWrite(DosFile& f, const void* buf, std::uint32_t count, std::uint32_t& result);

// Positions and sizes count records; a failing query answers 0 (Eof true).
void Seek(DosFile& f, std::int32_t record);
std::int32_t FilePos(DosFile& f);
std::int32_t FileSize(DosFile& f);
bool Eof(DosFile& f);
// Cuts the file at the current position.
void Truncate(DosFile& f);

// Deletes the assigned file (2 when it does not exist, 5 for a read-only file or a
// directory); renames it, after which the variable is assigned to the new name.
void Erase(DosFile& f);
void Rename(DosFile& f, std::string_view newName);
