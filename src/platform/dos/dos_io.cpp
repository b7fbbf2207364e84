/*
 * Keeps one pending result code in the shared DosState. File operations end in IoCheck, which
 * turns a non-zero code into a run-time error unless an IoChecksOff scope is alive. In that case
 * the code waits until IOResult fetches and clears it.
 */
#include "dos/dos_io.h"

#include <cerrno>
#include <string>

#include "dos/private/dos_state.h"
#include "machine/machine.h"

int IOResult() {
  DosState& dos = dosState();
  int code = dos.inOutRes;
  dos.inOutRes = 0;
  return code;
}

int DosError() {
  return dosState().dosError;
}

IoChecksOff::IoChecksOff() {
  ++dosState().checksOffDepth;
}

IoChecksOff::~IoChecksOff() {
  DosState& dos = dosState();
  if (dos.checksOffDepth > 0) --dos.checksOffDepth;
}

PendingResultKept::PendingResultKept() : kept_(IOResult()) {}

// Overwrites whatever the scope's own operations left pending; checksOff_ is destroyed only after
// this body runs.
PendingResultKept::~PendingResultKept() {
  dosState().inOutRes = kept_;
}

void RunError(int code) {
  pc().writeStdout("Runtime error " + std::to_string(code) + ".\n");
  pc().halt(code);
}

void IoCheck() {
  DosState& dos = dosState();
  if (dos.checksOffDepth != 0 || dos.inOutRes == 0) return;
  // The exit procedures still erase files, so the error must not stay pending for them.
  int code = dos.inOutRes;
  dos.inOutRes = 0;
  RunError(code);
}

// The fallback serves errors without a fixed code: EIO with kIoDiskRead gives 100, while ENOSPC
// gives 101 whatever the fallback.
int CodeFromErrno(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ETXTBSY:
      return kIoAccessDenied;
    case EBADF:
      return kIoInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kIoDiskWrite;
    default:
      return fallback;
  }
}
