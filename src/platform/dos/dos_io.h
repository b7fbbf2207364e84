#pragma once
// Results of DOS operations. Every file and directory operation leaves its result code in
// one pending-error state; while checking is on (the default) a non-zero code ends the
// program with that code. With checking off the code waits for IOResult, and every further
// file operation does nothing until it has been fetched. Directory search and Exec report
// through DosError instead.

#include <cstdint>

// Result codes: DOS errors and the run time's own.
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoInvalidHandle = 6;
inline constexpr int kIoInvalidDrive = 15;
inline constexpr int kIoCurrentDirectory = 16;  // removing a current directory
inline constexpr int kIoNoMoreFiles = 18;
inline constexpr int kIoDiskRead = 100;
inline constexpr int kIoDiskWrite = 101;
inline constexpr int kIoNotAssigned = 102;
inline constexpr int kIoNotOpen = 103;
inline constexpr int kIoNotOpenForInput = 104;
inline constexpr int kIoNotOpenForOutput = 105;
inline constexpr int kIoDriveNotReady = 152;
inline constexpr int kIoSeek = 156;

// The pending result code, which is cleared.
int IOResult();

// The DOS error code of the last directory search or Exec (0 = success).
int DosError();

// Turns result checking off for its lifetime (scopes nest), as a program does around an
// operation whose result it tests itself.
class IoChecksOff {
 public:
  IoChecksOff();
  ~IoChecksOff();
  IoChecksOff(const IoChecksOff&) = delete;
  IoChecksOff& operator=(const IoChecksOff&) = delete;
};

// Sets the pending result aside for its lifetime and puts it back at the end, with checking
// off in between: an interrupt handler's own file operations neither see nor disturb a
// result the program has yet to fetch, and their own results go with the scope.
class PendingResultKept {
 public:
  PendingResultKept();
  ~PendingResultKept();
  PendingResultKept(const PendingResultKept&) = delete;
  PendingResultKept& operator=(const PendingResultKept&) = delete;

 private:
  IoChecksOff checksOff_;
  int kept_;
};

// Ends the program with a run-time error: writes "Runtime error N." and halts with N.
[[noreturn]] void RunError(int code);
