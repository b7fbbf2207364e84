#pragma once
// Program-wide state of the DOS layer: the host tree of drive C:, its current directory,
// the current drive, the handle table and the pending results. Internal to platform/dos.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A directory of the tree: the host names of its path from C:\ down.
using HostDir = std::vector<std::string>;

// One DOS file handle: the host descriptor behind it (-1 when free).
struct HostHandle {
  int fd = -1;
  bool writable = false;  // the program may write the file
  // A file that may be written is opened for reading only until the program first writes
  // it (or cuts it), so that a file it only reads is never open for writing; the entry is
  // then opened again, by its place in the tree, and must still be the same file.
  bool openForWriting = false;
  HostDir dir;
  std::string hostName;
  // Bytes read ahead of the program, so that small reads cost no host call: the host
  // descriptor stands at readStart + readAhead.size(), the program at readStart + readPos.
  std::vector<char> readAhead;
  std::size_t readPos = 0;
  off_t readStart = 0;
  bool readAheadAtEnd = false;  // the last fill reached the end of the file
};

struct DosState {
  static constexpr int kDriveA = 1;
  static constexpr int kDriveC = 3;
  // Handles 0..4 belong to the standard devices, which leaves 15 for files.
  static constexpr int kFirstFileHandle = 5;
  static constexpr int kHandleCount = 20;

  bool initialized = false;
  std::string hostRoot;  // absolute host path of C:\ without a trailing "/" ("" for "/")
  HostDir currentDir;    // C:'s current directory
  int currentDrive = kDriveC;
  int inOutRes = 0;        // pending I/O result
  int checksOffDepth = 0;  // open IoChecksOff scopes
  int dosError = 0;        // result of the last directory search or exec
  std::uint16_t dosExitCode = 0;
  std::array<HostHandle, kHandleCount> handles{};
};

// The state, mapped on the host working directory on first use if DosInit was not called.
DosState& dosState();

// Operations that report through the pending I/O result follow one pattern: nothing is
// done while an earlier result is pending (IoReady false), a failure is recorded with
// IoFail, and IoCheck ends the program when checking is on and a result is pending.
inline bool IoReady() {
  return dosState().inOutRes == 0;
}
inline void IoFail(int code) {
  if (code != 0) dosState().inOutRes = code;
}
void IoCheck();

// The I/O result code of a host errno value; fallback for the ones without a DOS meaning.
int CodeFromErrno(int err, int fallback);
