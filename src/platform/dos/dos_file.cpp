#include "dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/dos_search.h"
#include "dos/private/dos_path.h"
#include "dos/private/dos_state.h"
#include "machine/machine.h"

namespace {

constexpr int kRunErrorDivisionByZero = 200;

// A free DOS handle for the opened file, or 0 when the table is full.
int TakeHandle(HostHandle&& opened) {
  DosState& dos = dosState();
  for (int h = DosState::kFirstFileHandle; h < DosState::kHandleCount; ++h) {
    if (dos.handles[h].fd < 0) {
      dos.handles[h] = std::move(opened);
      return h;
    }
  }
  return 0;
}

// The host side of an open file variable; sets code when there is none.
HostHandle* HandleOf(DosFile& f, int& code) {
  // A variable can still say Open after DosInit or DosReset has closed the whole table; the check
  // of the slot then gives 6, while a variable that is not open gives 103. The pointer leads into
  // the table itself, so callers change the slot in place. On success code is left as it was.
  if (f.state != FileState::Open) {
    code = kIoNotOpen;
    return nullptr;
  }
  DosState& dos = dosState();
  if (f.handle < DosState::kFirstFileHandle || f.handle >= DosState::kHandleCount ||
      dos.handles[f.handle].fd < 0) {
    code = kIoInvalidHandle;
    return nullptr;
  }
  return &dos.handles[f.handle];
}

// Writes go straight to the host, so there is nothing to flush, and unread read-ahead is simply
// dropped with the slot. The variable becomes Closed even when its slot was already empty.
void CloseOpen(DosFile& f) {
  int code = 0;
  if (HostHandle* handle = HandleOf(f, code)) {
    close(handle->fd);
    *handle = HostHandle{};
  }
  f.state = FileState::Closed;
}

// Gives the file opened as fd (the entry hostName of place) a DOS handle and marks the
// variable open; 0 or a code.
int Attach(DosFile& f, HostFd fd, const DosPath& place, const std::string& hostName, bool writable,
           std::uint16_t recSize) {
  HostHandle opened{fd.get(), writable};
  opened.openForWriting = writable && (fcntl(fd.get(), F_GETFL) & O_ACCMODE) == O_RDWR;
  opened.dir = place.dir;
  opened.hostName = hostName;
  int handle = TakeHandle(std::move(opened));
  if (handle == 0) return kIoTooManyOpenFiles;
  fd.release();
  f.state = FileState::Open;
  f.handle = handle;
  f.recSize = recSize;
  return 0;
}

// Common start of Reset and Rewrite; 0 when the variable may be opened.
int PrepareOpen(DosFile& f, std::uint16_t recSize) {
  if (f.state == FileState::Unassigned) return kIoNotAssigned;
  // RunError does not return. The record counts elsewhere are divided by f.recSize, so a zero must
  // not get past this point.
  if (recSize == 0) RunError(kRunErrorDivisionByZero);
  if (f.state == FileState::Open) CloseOpen(f);
  return 0;
}

// Opened for reading only: writing opens it again (OpenForWriting).
int OpenExisting(DosFile& f, std::uint16_t recSize) {
  DosPath place;
  HostEntry entry;
  if (int code = ResolveParent(f.name, place)) return code;
  if (int code = FindEntry(place.dirFd.get(), place.leaf, entry)) return code;
  if (entry.isDir()) return kIoAccessDenied;
  HostFd fd(OpenHostFile(place.dirFd.get(), entry.hostName, O_RDONLY));
  if (!fd) return CodeFromErrno(errno, kIoAccessDenied);
  const bool writable = (entry.attr & kAttrReadOnly) == 0;
  return Attach(f, std::move(fd), place, entry.hostName, writable, recSize);
}

// 0 when the opened file has no name but the one it was opened by; 5 when it has more
// (a hard link to it elsewhere, whose file writing would change), or the code of a failure.
int SoleLinkCode(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return CodeFromErrno(errno, kIoAccessDenied);
  return st.st_nlink > 1 ? kIoAccessDenied : 0;
}

int CreateFile(DosFile& f, std::uint16_t recSize) {
  DosPath place;
  HostEntry entry;
  std::string dosName;
  if (int code = ResolveParent(f.name, place)) return code;
  if (!NormalizeDosName(place.leaf, dosName)) return kIoPathNotFound;
  std::string hostName;
  const int found = FindEntry(place.dirFd.get(), place.leaf, entry);
  if (found == 0) {
    if (entry.isDir() || (entry.attr & kAttrReadOnly) != 0) return kIoAccessDenied;
    hostName = entry.hostName;
  } else if (found == kIoFileNotFound) {
    hostName = HostNameForNew(place.leaf);
  } else {
    return found;
  }
  // Emptied only once it is known to be the file's sole name.
  HostFd fd(OpenHostFile(place.dirFd.get(), hostName, O_RDWR | O_CREAT));
  if (!fd) return CodeFromErrno(errno, kIoAccessDenied);
  if (int code = SoleLinkCode(fd.get())) return code;
  if (ftruncate(fd.get(), 0) != 0) return CodeFromErrno(errno, kIoDiskWrite);
  return Attach(f, std::move(fd), place, hostName, true, recSize);
}

// Gives a file opened for reading a descriptor for writing at the same position, opened
// again by its place in the tree; 0, or 5 when the entry there is no longer the same file
// or has another name now (or the code of a failure).
int OpenForWriting(HostHandle& h) {
  if (h.openForWriting) return 0;
  HostFd dir = OpenHostDir(h.dir);
  if (!dir) return errno == EMFILE || errno == ENFILE ? kIoTooManyOpenFiles : kIoAccessDenied;
  HostFd fd(OpenHostFile(dir.get(), h.hostName, O_RDWR));
  if (!fd) return CodeFromErrno(errno == ENOENT ? EACCES : errno, kIoAccessDenied);
  struct stat now, was;
  if (fstat(fd.get(), &now) != 0 || fstat(h.fd, &was) != 0)
    return CodeFromErrno(errno, kIoAccessDenied);
  if (now.st_dev != was.st_dev || now.st_ino != was.st_ino || now.st_nlink > 1)
    return kIoAccessDenied;
  const off_t pos = lseek(h.fd, 0, SEEK_CUR);
  if (pos < 0 || lseek(fd.get(), pos, SEEK_SET) < 0) return CodeFromErrno(errno, kIoSeek);
  close(h.fd);
  h.fd = fd.release();
  h.openForWriting = true;
  return 0;
}

// Renames an entry without replacing whatever holds the new name, a link included (EEXIST
// then). A second name made for a file fails when the new name is taken, so a file moves
// by a hard link and the old name's removal; a directory, and a file on a file system
// without hard links, moves by a rename after a look at the new name.
int RenameNoReplace(int fromDir, const std::string& from, int toDir, const std::string& to) {
  if (linkat(fromDir, from.c_str(), toDir, to.c_str(), 0) == 0) {
    if (unlinkat(fromDir, from.c_str(), 0) == 0) return 0;
    const int err = errno;
    unlinkat(toDir, to.c_str(), 0);
    errno = err;
    return -1;
  }
  if (errno == EEXIST) return -1;
  struct stat st;
  if (fstatat(toDir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(fromDir, from.c_str(), toDir, to.c_str());
}

// Moves up to bytes bytes; the count moved, or -1 with errno set. moved counts the bytes
// moved before a failure.
template <class Step>
std::int64_t Transfer(std::uint64_t bytes, Step step, std::uint64_t* moved = nullptr) {
  // Reading or writing a file is work, not waiting: polls around it are no busy-wait.
  if (Machine::exists()) pc().noteProgress();
  // The host may move less than asked, so step is repeated with the offset reached and the bytes
  // left: of 10000 bytes, 6000 may come first and 4000 next. An interrupted call is repeated, and
  // a count of 0, the end of the file when reading, ends the loop with a short total.
  std::uint64_t done = 0;
  while (done < bytes) {
    // Stored before each step, so it is right when that step fails; after a success the return
    // value is the count to use.
    if (moved != nullptr) *moved = done;
    ssize_t n = step(done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::uint64_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

// Serves both as the size of one read-ahead block and as the limit from which a read bypasses the
// buffer.
constexpr std::size_t kReadAheadBytes = 4096;

// Puts the host descriptor back where the program stands and forgets the read-ahead.
void DropReadAhead(HostHandle& h) {
  // After a block of 4096 bytes read from offset 0, of which the program has taken 100, the
  // descriptor stands at 4096 and goes back to 100. With an empty buffer the descriptor already
  // stands where the program does.
  if (!h.readAhead.empty()) lseek(h.fd, h.readStart + static_cast<off_t>(h.readPos), SEEK_SET);
  h.readAhead.clear();
  h.readPos = 0;
  h.readAheadAtEnd = false;
}

// Reads the next bytes after what the program has read so far into the read-ahead.
std::int64_t FillReadAhead(HostHandle& h) {
  // Called only when the buffered bytes are used up, so the next block starts right behind the old
  // one; with no buffer the descriptor itself tells the place.
  const off_t start = h.readAhead.empty() ? lseek(h.fd, 0, SEEK_CUR)
                                          : h.readStart + static_cast<off_t>(h.readAhead.size());
  if (start < 0) return -1;
  h.readAhead.resize(kReadAheadBytes);
  const std::int64_t got = Transfer(kReadAheadBytes, [&](std::uint64_t at, std::uint64_t n) {
    return read(h.fd, h.readAhead.data() + at, n);
  });
  h.readAhead.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  h.readStart = start;
  h.readPos = 0;
  // Transfer stops short without an error only at the end of the file, so an incomplete block
  // marks the end.
  h.readAheadAtEnd = got >= 0 && static_cast<std::size_t>(got) < kReadAheadBytes;
  // The buffer is now empty and the position will be taken from the descriptor, so bytes read
  // before the failure must not leave it further on.
  if (got < 0) lseek(h.fd, start, SEEK_SET);
  return got;
}

// Reads bytes through the read-ahead (large reads go straight to the host); the count
// read, or -1 with errno set.
std::int64_t ReadThrough(HostHandle& h, char* out, std::uint64_t bytes) {
  std::uint64_t done = 0;
  while (done < bytes) {
    // Each round copies what is buffered, then refills or reads directly. With 100 bytes waiting,
    // a request for 200 copies 100, fetches a block and copies 100 more; a request for 5000 copies
    // 100 and reads the other 4900 straight into the caller's memory.
    const std::size_t waiting = h.readAhead.size() - h.readPos;
    if (waiting > 0) {
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(waiting, bytes - done));
      std::memcpy(out + done, h.readAhead.data() + h.readPos, n);
      h.readPos += n;
      done += n;
    } else if (h.readAheadAtEnd) {
      // The end mark stays until DropReadAhead clears it, so repeated reads at the end do not ask
      // the host again. It also ends the loop after a refill that brought nothing.
      break;
    } else if (bytes - done >= kReadAheadBytes) {
      // The buffer is used up here. Emptying it makes the descriptor the only record of the
      // position, which the direct read then moves on.
      DropReadAhead(h);
      const std::int64_t got = Transfer(bytes - done, [&](std::uint64_t at, std::uint64_t n) {
        return read(h.fd, out + done + at, n);
      });
      return got < 0 ? -1 : static_cast<std::int64_t>(done) + got;
    } else if (FillReadAhead(h) < 0) {
      return -1;
    }
  }
  return static_cast<std::int64_t>(done);
}

void ReadRecords(DosFile& f, void* buf, std::uint32_t count, std::uint32_t* result) {
  // Cleared before the pending check, so a skipped call reports 0 records instead of leaving an
  // old value.
  if (result != nullptr) *result = 0;
  if (!IoReady()) return;
  int code = 0;
  if (HostHandle* handle = HandleOf(f, code)) {
    if (Machine::exists()) pc().noteProgress();
    std::int64_t got =
        ReadThrough(*handle, static_cast<char*>(buf), std::uint64_t{count} * f.recSize);
    // Only whole records count: 300 bytes at 128 a record give 2. The other 44 bytes are in the
    // buffer and the position has moved past them.
    std::uint32_t records = got < 0 ? 0 : static_cast<std::uint32_t>(got / f.recSize);
    if (got < 0)
      code = CodeFromErrno(errno, kIoDiskRead);
    else if (result != nullptr)
      *result = records;
    else if (records < count)
      code = kIoDiskRead;
  }
  IoFail(code);
}

void WriteRecords(DosFile& f, const void* buf, std::uint32_t count, std::uint32_t* result) {
  if (result != nullptr) *result = 0;
  if (!IoReady()) return;
  int code = 0;
  HostHandle* handle = HandleOf(f, code);
  if (handle != nullptr && !handle->writable) code = kIoAccessDenied;
  if (code == 0) {
    DropReadAhead(*handle);
    code = OpenForWriting(*handle);
  }
  if (code == 0) {
    const auto* in = static_cast<const char*>(buf);
    std::uint64_t moved = 0;
    std::int64_t put = Transfer(
        std::uint64_t{count} * f.recSize,
        [&](std::uint64_t at, std::uint64_t n) { return write(handle->fd, in + at, n); }, &moved);
    // On a full disk DOS writes what fits and answers with the short count, not an error.
    if (put < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
      put = static_cast<std::int64_t>(moved);
    std::uint32_t records = put < 0 ? 0 : static_cast<std::uint32_t>(put / f.recSize);
    if (put < 0)
      code = CodeFromErrno(errno, kIoDiskWrite);
    else if (result != nullptr)
      *result = records;
    else if (records < count)
      code = kIoDiskWrite;
  }
  IoFail(code);
}

// Byte position and size of an open file; false with code set on failure.
bool HostPosition(DosFile& f, off_t& pos, off_t& size, int& code) {
  HostHandle* handle = HandleOf(f, code);
  if (handle == nullptr) return false;
  struct stat st;
  // While bytes are buffered, the descriptor stands at the end of the block, so the program's
  // place is worked out from the buffer. The buffer is kept, so asking for the position between
  // small reads costs no new block.
  pos = handle->readAhead.empty() ? lseek(handle->fd, 0, SEEK_CUR)
                                  : handle->readStart + static_cast<off_t>(handle->readPos);
  if (pos < 0 || fstat(handle->fd, &st) != 0) {
    code = CodeFromErrno(errno, kIoInvalidHandle);
    return false;
  }
  size = st.st_size;
  return true;
}

}  // namespace

void Assign(DosFile& f, std::string_view name) {
  // Binding an open variable anew would lose its handle for the rest of the run.
  if (f.state == FileState::Open) CloseOpen(f);
  // The name is only stored; whether the path is valid or exists shows up when an operation
  // resolves it.
  f.name = std::string(name);
  f.state = FileState::Closed;
  f.handle = 0;
}

// A variable that was open is closed before the path is looked up, so a failed Reset leaves it
// Closed, not on its former file.
void Reset(DosFile& f, std::uint16_t recSize) {
  if (IoReady()) {
    int code = PrepareOpen(f, recSize);
    IoFail(code != 0 ? code : OpenExisting(f, recSize));
  }
  IoCheck();
}

void Rewrite(DosFile& f, std::uint16_t recSize) {
  if (IoReady()) {
    int code = PrepareOpen(f, recSize);
    IoFail(code != 0 ? code : CreateFile(f, recSize));
  }
  IoCheck();
}

void Close(DosFile& f) {
  if (IoReady()) {
    int code = 0;
    // CloseOpen keeps its own code to itself, so the handle is checked here first to report 103 or
    // 6.
    if (HandleOf(f, code) != nullptr) CloseOpen(f);
    IoFail(code);
  }
  IoCheck();
}

void BlockRead(DosFile& f, void* buf, std::uint32_t count) {
  ReadRecords(f, buf, count, nullptr);
  IoCheck();
}

void BlockRead(DosFile& f, void* buf, std::uint32_t count, std::uint32_t& result) {
  ReadRecords(f, buf, count, &result);
  IoCheck();
}

void BlockWrite(DosFile& f, const void* buf, std::uint32_t count) {
  WriteRecords(f, buf, count, nullptr);
  IoCheck();
}

void BlockWrite(DosFile& f, const void* buf, std::uint32_t count, std::uint32_t& result) {
  WriteRecords(f, buf, count, &result);
  IoCheck();
}

void Seek(DosFile& f, std::int32_t record) {
  if (IoReady()) {
    int code = 0;
    if (HostHandle* handle = HandleOf(f, code)) {
      // Done before the record number is checked, so a negative one gives 156 and leaves the
      // program where it was.
      DropReadAhead(*handle);
      if (record < 0)
        code = kIoSeek;
      else if (lseek(handle->fd, off_t{record} * f.recSize, SEEK_SET) < 0)
        code = CodeFromErrno(errno, kIoSeek);
    }
    IoFail(code);
  }
  IoCheck();
}

namespace {
// The position or the size of an open file in records.
enum class Extent { Position, Size };
// Both answers are rounded down to whole records: a file of 300 bytes with 128-byte records has
// size 2.
std::int32_t RecordsTo(DosFile& f, Extent extent) {
  std::int32_t result = 0;
  if (IoReady()) {
    int code = 0;
    off_t pos = 0, size = 0;
    if (HostPosition(f, pos, size, code))
      result = static_cast<std::int32_t>((extent == Extent::Position ? pos : size) / f.recSize);
    IoFail(code);
  }
  IoCheck();
  return result;
}
}  // namespace

std::int32_t FilePos(DosFile& f) {
  return RecordsTo(f, Extent::Position);
}
std::int32_t FileSize(DosFile& f) {
  return RecordsTo(f, Extent::Size);
}

bool Eof(DosFile& f) {
  // Stays true when the call is skipped or fails, so a loop that reads until Eof comes to an end.
  // The test goes by bytes: after 2 records of 128 in a 300-byte file the answer is still false.
  bool result = true;
  if (IoReady()) {
    int code = 0;
    off_t pos = 0, size = 0;
    HostHandle* handle = HandleOf(f, code);
    if (handle != nullptr && handle->readPos < handle->readAhead.size())
      result = false;  // bytes read ahead are still to come
    else if (HostPosition(f, pos, size, code))
      result = pos >= size;
    IoFail(code);
  }
  IoCheck();
  return result;
}

void Truncate(DosFile& f) {
  if (IoReady()) {
    int code = 0;
    off_t pos = 0, size = 0;
    if (HostHandle* handle = HandleOf(f, code)) DropReadAhead(*handle);
    if (HostPosition(f, pos, size, code)) {
      HostHandle* handle = HandleOf(f, code);
      if (!handle->writable)
        code = kIoAccessDenied;
      else if ((code = OpenForWriting(*handle)) == 0 && ftruncate(handle->fd, pos) != 0)
        code = CodeFromErrno(errno, kIoDiskWrite);
    }
    IoFail(code);
  }
  IoCheck();
}

void Erase(DosFile& f) {
  if (IoReady()) {
    DosPath place;
    HostEntry entry;
    int code = f.state == FileState::Unassigned ? kIoNotAssigned : ResolveParent(f.name, place);
    if (code == 0) code = FindEntry(place.dirFd.get(), place.leaf, entry);
    if (code == 0 && (entry.isDir() || (entry.attr & kAttrReadOnly) != 0)) code = kIoAccessDenied;
    if (code == 0 && unlinkat(place.dirFd.get(), entry.hostName.c_str(), 0) != 0)
      code = CodeFromErrno(errno, kIoAccessDenied);
    IoFail(code);
  }
  IoCheck();
}

void Rename(DosFile& f, std::string_view newName) {
  if (IoReady()) {
    DosPath from, to;
    HostEntry entry;
    std::string dosName;
    int code = f.state == FileState::Unassigned ? kIoNotAssigned : ResolveParent(f.name, from);
    if (code == 0) code = FindEntry(from.dirFd.get(), from.leaf, entry);
    if (code == 0) code = ResolveParent(newName, to);
    if (code == 0 && !NormalizeDosName(to.leaf, dosName)) code = kIoPathNotFound;
    if (code == 0) code = EnsureAbsent(to.dirFd.get(), to.leaf);
    if (code == 0 && RenameNoReplace(from.dirFd.get(), entry.hostName, to.dirFd.get(),
                                     HostNameForNew(to.leaf)) != 0)
      code = CodeFromErrno(errno, kIoAccessDenied);
    if (code == 0) f.name = std::string(newName);
    IoFail(code);
  }
  IoCheck();
}
