// What the host beneath drive C: may do to the program's files: a file it only reads is
// never open for writing (a stray write of anyone's to that descriptor cannot change it),
// a file with another name elsewhere (a hard link) is read-only, and a process out of file
// descriptors gets "too many open files" from every operation, never "not found".

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos/dos_search.h"
#include "dos_tree.h"

namespace {

namespace fs = std::filesystem;

// The access modes (O_RDONLY, O_RDWR) of this process's descriptors open on path.
std::vector<int> AccessModesOn(const fs::path& path) {
  std::vector<int> modes;
  const fs::path file = fs::canonical(path);
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(entry.path(), ec) != file) continue;
    const int fd = std::stoi(entry.path().filename().string());
    modes.push_back(fcntl(fd, F_GETFL) & O_ACCMODE);
  }
  return modes;
}

using DosHostLimits = DosTree;

// Runs op on a variable assigned to name and expects its result code. A free function: the
// sanitizers' check of a member call's dynamic type needs descriptors of its own the first
// time, which the test of running out of them does not leave.
void expectCode(const std::string& what, const std::function<void(DosFile&)>& op, int code,
                const std::string& name) {
  SCOPED_TRACE(what);
  DosFile f;
  Assign(f, name);
  IoChecksOff off;
  op(f);
  EXPECT_EQ(IOResult(), code);
  if (f.state == FileState::Open) Close(f);
  IOResult();
}

TEST_F(DosHostLimits, AFileIsOpenForWritingOnlyOnceTheProgramWritesIt) {
  DosFile f;
  Assign(f, "readme");
  Reset(f, 1);
  char buf[2];
  BlockRead(f, buf, 2);
  EXPECT_EQ(AccessModesOn(host("readme")), std::vector<int>{O_RDONLY});
  BlockWrite(f, "XY", 2);  // where the program stands: after "he"
  EXPECT_EQ(AccessModesOn(host("readme")), std::vector<int>{O_RDWR});
  EXPECT_EQ(FilePos(f), 4);
  BlockRead(f, buf, 1);
  EXPECT_EQ(buf[0], 'o');
  Close(f);
  EXPECT_EQ(readHost("readme"), "heXYo");
  EXPECT_TRUE(AccessModesOn(host("readme")).empty());

  Assign(f, "noname.mgm");
  Reset(f, 1);
  Seek(f, 30);
  Truncate(f);  // nothing cut, but it needs writing
  EXPECT_EQ(AccessModesOn(host("noname.mgm")), std::vector<int>{O_RDWR});
  Close(f);
}

TEST_F(DosHostLimits, AFileReplacedOnTheHostBeforeTheFirstWriteIsNotWritten) {
  DosFile f;
  Assign(f, "readme");
  Reset(f, 1);
  writeHost("other", "other");
  fs::rename(host("other"), host("readme"));
  IoChecksOff off;
  BlockWrite(f, "XY", 2);
  EXPECT_EQ(IOResult(), kIoAccessDenied);
  Close(f);
  EXPECT_EQ(readHost("readme"), "other");
}

TEST_F(DosHostLimits, AFileWithAnotherNameOutsideIsReadOnly) {
  fs::create_hard_link(base_ / "outside.txt", host("kadr1.mgm"));
  auto reset = [](DosFile& f) { Reset(f, 1); };
  expectCode(
      "rewrite", [](DosFile& f) { Rewrite(f, 1); }, kIoAccessDenied, "KADR1.MGM");
  expectCode(
      "write after reset",
      [](DosFile& f) {
        Reset(f, 1);
        BlockWrite(f, "x", 1);
      },
      kIoAccessDenied, "kadr1.mgm");
  expectCode(
      "truncate after reset",
      [](DosFile& f) {
        Reset(f, 1);
        Truncate(f);
      },
      kIoAccessDenied, "kadr1.mgm");
  expectCode(
      "erase", [](DosFile& f) { Erase(f); }, kIoAccessDenied, "kadr1.mgm");
  expectCode("reset", reset, 0, "kadr1.mgm");  // it may still be read
  SearchRec s;
  FindFirst("KADR1.MGM", kAttrAnyFile, s);
  ASSERT_EQ(DosError(), 0);
  EXPECT_NE(s.attr & kAttrReadOnly, 0);
  EXPECT_EQ(readHost("../outside.txt"), "outside");
}

TEST_F(DosHostLimits, ALinkMadeAfterTheOpenStopsTheFirstWrite) {
  DosFile f;
  Assign(f, "readme");
  Reset(f, 1);
  fs::create_hard_link(host("readme"), base_ / "elsewhere");
  IoChecksOff off;
  BlockWrite(f, "XY", 2);
  EXPECT_EQ(IOResult(), kIoAccessDenied);
  Close(f);
  EXPECT_EQ(readHost("readme"), "hello");
}

// The descriptor limit set so low that no file can be opened, put back at the end.
class NoDescriptorsLeft {
 public:
  NoDescriptorsLeft() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit low = saved_;
    low.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &low);
  }
  ~NoDescriptorsLeft() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(DosHostLimits, OutOfDescriptorsEveryOperationSaysTooManyOpenFiles) {
  DosFile open;
  Assign(open, "readme");
  Reset(open, 1);  // opened before: writing it needs a descriptor too
  {
    NoDescriptorsLeft none;
    auto reset = [](DosFile& f) { Reset(f, 1); };
    auto rewrite = [](DosFile& f) { Rewrite(f, 1); };
    expectCode("reset", reset, kIoTooManyOpenFiles, "noname.mgm");
    expectCode("reset below", reset, kIoTooManyOpenFiles, "demo\\pics\\a.pcx");
    expectCode("rewrite new", rewrite, kIoTooManyOpenFiles, "new.mgm");
    expectCode("rewrite old", rewrite, kIoTooManyOpenFiles, "mixed.txt");
    expectCode(
        "erase", [](DosFile& f) { Erase(f); }, kIoTooManyOpenFiles, "readme");
    expectCode(
        "rename", [](DosFile& f) { Rename(f, "x.txt"); }, kIoTooManyOpenFiles, "Mixed.Txt");
    {
      IoChecksOff off;
      BlockWrite(open, "x", 1);
      EXPECT_EQ(IOResult(), kIoTooManyOpenFiles);
      ChDir("demo");
      EXPECT_EQ(IOResult(), kIoTooManyOpenFiles);
      MkDir("newdir");
      EXPECT_EQ(IOResult(), kIoTooManyOpenFiles);
    }
    SearchRec s;
    FindFirst("*.*", kAttrAnyFile, s);
    EXPECT_EQ(DosError(), kIoTooManyOpenFiles);
  }
  Close(open);
  EXPECT_EQ(readHost("readme"), "hello");
  EXPECT_FALSE(hostExists("new.mgm"));
}

}  // namespace
