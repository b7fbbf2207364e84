#pragma once
// DOS paths over the host tree: a path is parsed into drive and components, resolved
// component by component against the DOS names of host directory entries (without regard
// to case), and never leaves the tree: ".." at C:\ is not found, and a symbolic link is no
// entry of the tree at all (not listed, not found, never followed). Directories are opened
// one component at a time without following a link, and every operation works relative to
// the directory so opened, so a link put in place of a directory meanwhile leads nowhere.
// Internal to platform/dos.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/private/dos_state.h"

// An open host descriptor, closed with its owner.
class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  ~HostFd();
  HostFd(HostFd&& other) noexcept : fd_(other.release()) {}
  HostFd& operator=(HostFd&& other) noexcept;
  int get() const { return fd_; }
  int release();
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// One entry of a host directory as DOS shows it.
struct HostEntry {
  std::string hostName;  // the name on the host
  std::string dosName;   // "NAME.EXT" in capitals, CP866 (its 8.3 name or alias)
  std::uint8_t attr = 0;
  std::int32_t size = 0;
  std::uint32_t time = 0;  // packed DOS date and time
  bool isDir() const;
};

// The host path of a directory of the tree, or of an entry in it. Only C:\ itself is
// opened by its path; below it the path is for showing, and no operation follows it.
std::string HostPath(const HostDir& dir, std::string_view hostName = {});

// Opens a directory of the tree from C:\ down, one component at a time, never following a
// link; invalid, with errno set, when a component is missing, no directory or a link.
HostFd OpenHostDir(const HostDir& dir);

// The result code of a directory that could not be opened or read, from errno: 4 when the
// process is out of descriptors, 3 otherwise.
int DirErrorCode(int err);

// Opens the regular file hostName of the opened directory dirFd with flags (O_RDONLY or
// O_RDWR, O_CREAT and O_TRUNC to create) without following a link; -1 with errno set.
// A link or special file there counts as absent: ENOENT, or EEXIST when creating.
int OpenHostFile(int dirFd, const std::string& hostName, int flags);

// The entries of an opened host directory (files and directories only, no links), in
// host-name order; false with errno set when it cannot be read. A file with more than one
// link is read-only: rewriting it would change the file under its other names too.
bool ListHostDir(int dirFd, std::vector<HostEntry>& entries);

// Packed DOS date and time of a host modification time (seconds since 1970).
std::uint32_t PackDosTime(std::int64_t unixSeconds);

// A path taken apart: the drive, its resolved directory (open while the path lives) and
// the last component as given.
struct DosPath {
  int drive = DosState::kDriveC;
  HostDir dir;
  HostFd dirFd;
  std::string leaf;
  bool namedDrive = false;  // the path began with a drive letter
};

// Resolves all components but the last as directories; 0 or the result code (3 for a
// missing or malformed directory, a relative path's current directory included, 15 for a
// drive that does not exist, 152 for A:).
int ResolveParent(std::string_view path, DosPath& out);

// Resolves every component as a directory (the last one too, "." and ".." included).
int ResolveDir(std::string_view path, DosPath& out);

// The entry of the opened directory whose DOS name is leaf's 8.3 form: 0, 2 when there is
// none, or the code of a directory that could not be read (4 out of descriptors).
int FindEntry(int dirFd, std::string_view leaf, HostEntry& entry);
// 0 when leaf names no entry of the opened directory, 5 when it does, or the code of a
// directory that could not be read.
int EnsureAbsent(int dirFd, std::string_view leaf);

// The host name for a new entry the program names: its 8.3 form with the letter case the
// program wrote, in UTF-8. leaf must be a valid DOS name.
std::string HostNameForNew(std::string_view leaf);

// The DOS name shown for the host entry hostName of the opened directory.
std::string DosNameOf(int dirFd, const std::string& hostName);
