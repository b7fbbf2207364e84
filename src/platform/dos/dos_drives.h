#pragma once
// The drives of the PC. Drive C: is a host directory tree, shown with DOS 8.3 names and
// looked up without regard to case; no path leads out of it, and its symbolic links are
// no part of it. Drive A: exists and is never
// ready; there are no other drives. Each drive keeps its current directory.

#include <cstdint>
#include <string>
#include <string_view>

// Maps drive C: on the host directory hostRoot. The current directory of C: is the place
// of hostWorkingDir inside the tree, or C:\ when it lies outside. False (with the reason
// in error) when hostRoot is not a readable directory.
bool DosInit(const std::string& hostRoot, const std::string& hostWorkingDir, std::string* error);
// Closes every open file and forgets the mapping; the next use maps the host working
// directory again.
void ResetDos();

// The current directory of a drive (0 = the current drive, 1 = A:, 3 = C:), as drive
// letter, colon, backslash and path: "C:\DEMO", "C:\" at the root.
std::string GetDir(std::uint8_t drive);

// Directory operations; results through the pending I/O result (dos_io.h). ChDir with a
// drive letter also makes that drive current.
void ChDir(std::string_view path);
void MkDir(std::string_view path);
void RmDir(std::string_view path);

// The drive parameter block query (0 = the current drive, 1 = A:, ...): true for a drive
// with a block, whose own drive number (0 = A:) goes to blockDrive.
bool QueryDriveParams(std::uint8_t drive, std::uint8_t& blockDrive);
