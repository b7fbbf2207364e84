// Symbolic links (and other host entries that are neither files nor directories) are no
// entries of drive C:: whether a link leads outside the tree, nowhere, through another link
// or back inside, no listing shows it and no open, create, rename, erase, change of
// directory or child program goes through it. Each case checks that the host outside the
// tree and the links themselves are left as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "dos/dos_drives.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos/dos_names.h"
#include "dos/dos_process.h"
#include "dos/dos_search.h"
#include "dos_tree.h"

namespace {

namespace fs = std::filesystem;

// Host links in the tree and where they lead.
const char* const kFileLinks[] = {"outfile.txt", "dangling.txt", "chain.txt", "inlink.txt"};
const char* const kDirLinks[] = {"outdir", "dangdir", "chaindir", "indir"};

class DosLinks : public DosTree {
 protected:
  void SetUp() override {
    DosTree::SetUp();
    // Outside the tree: a program and a directory holding a file and a program; running
    // either program leaves the file "ran" beside the tree.
    const std::string program = "#!/bin/sh\ntouch '" + (base_ / "ran").string() + "'\n";
    writeOutside("outside.sh", program);
    fs::create_directory(base_ / "outdir");
    writeOutside("outdir/secret.txt", "secret");
    writeOutside("outdir/prog.sh", program);
    fs::permissions(base_ / "outside.sh", fs::perms::owner_all);
    fs::permissions(base_ / "outdir/prog.sh", fs::perms::owner_all);

    fs::create_symlink(base_ / "outside.sh", host("outfile.txt"));
    fs::create_symlink(base_ / "missing.txt", host("dangling.txt"));
    fs::create_symlink(base_ / "outside.sh", host("hop"));
    fs::create_symlink("hop", host("chain.txt"));
    fs::create_symlink("readme", host("inlink.txt"));
    fs::create_directory_symlink(base_ / "outdir", host("outdir"));
    fs::create_directory_symlink(base_ / "missingdir", host("dangdir"));
    fs::create_directory_symlink(base_ / "outdir", host("hopdir"));
    fs::create_directory_symlink("hopdir", host("chaindir"));
    fs::create_directory_symlink("demo", host("indir"));
    before_ = Snapshot();
  }

  void writeOutside(const std::string& relative, const std::string& bytes) {
    std::ofstream(base_ / relative, std::ios::binary) << bytes;
  }

  // Every host entry outside the tree with its contents, and every link of the tree with
  // its target.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base_)) {
      const std::string name = entry.path().lexically_relative(base_).string();
      if (entry.is_symlink()) {
        entries[name] = "-> " + fs::read_symlink(entry.path()).string();
      } else if (name.rfind("c/", 0) != 0 && name != "c") {
        entries[name] = entry.is_directory() ? "dir" : ReadFile(entry.path());
      }
    }
    return entries;
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::map<std::string, std::string> before_;
};

// The result code of a file operation on the variable assigned to path.
int FileOp(void (*op)(DosFile&, std::uint16_t), const std::string& path) {
  DosFile f;
  Assign(f, path);
  op(f, 128);
  int code = IOResult();
  if (code == 0) Close(f);
  return code;
}

int EraseOp(const std::string& path) {
  DosFile f;
  Assign(f, path);
  Erase(f);
  return IOResult();
}

int RenameOp(const std::string& from, const std::string& to) {
  DosFile f;
  Assign(f, from);
  Rename(f, to);
  return IOResult();
}

int DirOp(void (*op)(std::string_view), const std::string& path) {
  op(path);
  return IOResult();
}

int SearchOp(const std::string& path) {
  SearchRec s;
  FindFirst(path, kAttrAnyFile, s);
  return DosError();
}

int ExecOp(const std::string& path) {
  Exec(path, "");
  return DosError();
}

struct Case {
  std::string what;
  std::function<int()> run;
  int code;
};

void RunCases(const std::vector<Case>& cases, const std::function<void()>& checkUnchanged) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IoChecksOff off;
    EXPECT_EQ(c.run(), c.code);
    checkUnchanged();
  }
}

TEST_F(DosLinks, ListingsShowNoLinkAndDoNotEnterOne) {
  SearchRec s;
  for (FindFirst("C:\\*.*", kAttrAnyFile, s); DosError() == 0; FindNext(s)) {
    const std::string name = s.name.str();
    for (const char* link : kFileLinks) EXPECT_NE(name, DosUpper(link));
    for (const char* link : kDirLinks) EXPECT_NE(name, DosUpper(link));
    EXPECT_NE(name, "HOP");
    EXPECT_NE(name, "HOPDIR");
  }
  std::vector<Case> cases;
  for (const std::string link : kFileLinks)
    cases.push_back({"search " + link, [=] { return SearchOp(link); }, kIoNoMoreFiles});
  for (const std::string link : kDirLinks)
    cases.push_back(
        {"search in " + link, [=] { return SearchOp(link + "\\*.*"); }, kIoPathNotFound});
  RunCases(cases, [&] { EXPECT_EQ(Snapshot(), before_); });
}

TEST_F(DosLinks, NoFileOperationGoesThroughALinkToAFile) {
  std::vector<Case> cases;
  for (const std::string link : kFileLinks) {
    cases.push_back({"reset " + link, [=] { return FileOp(Reset, link); }, kIoFileNotFound});
    // The link's own name is taken: no file can be made there.
    cases.push_back({"rewrite " + link, [=] { return FileOp(Rewrite, link); }, kIoAccessDenied});
    cases.push_back({"erase " + link, [=] { return EraseOp(link); }, kIoFileNotFound});
    cases.push_back(
        {"rename " + link, [=] { return RenameOp(link, "moved.txt"); }, kIoFileNotFound});
    cases.push_back(
        {"rename onto " + link, [=] { return RenameOp("readme", link); }, kIoAccessDenied});
    cases.push_back({"exec " + link, [=] { return ExecOp(link); }, kIoFileNotFound});
  }
  RunCases(cases, [&] {
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_EQ(readHost("readme"), "hello");
    EXPECT_FALSE(hostExists("moved.txt"));
  });
}

TEST_F(DosLinks, NoPathLeadsThroughALinkToADirectory) {
  std::vector<Case> cases;
  for (const std::string link : kDirLinks) {
    const std::string inside = link + "\\";
    cases.push_back({"reset in " + link, [=] { return FileOp(Reset, inside + "secret.txt"); },
                     kIoPathNotFound});
    cases.push_back({"rewrite in " + link, [=] { return FileOp(Rewrite, inside + "new.txt"); },
                     kIoPathNotFound});
    cases.push_back(
        {"erase in " + link, [=] { return EraseOp(inside + "secret.txt"); }, kIoPathNotFound});
    cases.push_back({"rename into " + link, [=] { return RenameOp("readme", inside + "x.txt"); },
                     kIoPathNotFound});
    cases.push_back({"rename " + link, [=] { return RenameOp(link, "moved"); }, kIoFileNotFound});
    cases.push_back({"chdir " + link, [=] { return DirOp(ChDir, link); }, kIoPathNotFound});
    cases.push_back(
        {"mkdir in " + link, [=] { return DirOp(MkDir, inside + "new"); }, kIoPathNotFound});
    cases.push_back({"mkdir " + link, [=] { return DirOp(MkDir, link); }, kIoAccessDenied});
    cases.push_back({"rmdir " + link, [=] { return DirOp(RmDir, link); }, kIoPathNotFound});
    cases.push_back(
        {"exec in " + link, [=] { return ExecOp(inside + "prog.sh"); }, kIoPathNotFound});
  }
  RunCases(cases, [&] {
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_EQ(GetDir(0), "C:\\");
    EXPECT_EQ(readHost("readme"), "hello");
    EXPECT_FALSE(hostExists("moved"));
  });
}

TEST_F(DosLinks, ACurrentDirectoryReplacedByALinkLeadsNowhere) {
  writeHost("run.sh", "#!/bin/sh\ntouch here\n");
  fs::permissions(host("run.sh"), fs::perms::owner_all);
  ChDir("DEMO");
  fs::rename(host("demo"), base_ / "olddemo");
  fs::create_directory_symlink(base_ / "outdir", host("demo"));
  before_ = Snapshot();

  const std::vector<Case> cases = {
      {"search", [] { return SearchOp("*.*"); }, kIoPathNotFound},
      {"reset", [] { return FileOp(Reset, "secret.txt"); }, kIoPathNotFound},
      {"rewrite", [] { return FileOp(Rewrite, "new.txt"); }, kIoPathNotFound},
      {"erase", [] { return EraseOp("secret.txt"); }, kIoPathNotFound},
      {"rename", [] { return RenameOp("\\readme", "x.txt"); }, kIoPathNotFound},
      {"mkdir", [] { return DirOp(MkDir, "new"); }, kIoPathNotFound},
      {"exec in it", [] { return ExecOp("C:\\RUN.SH"); }, kIoPathNotFound},
  };
  RunCases(cases, [&] { EXPECT_EQ(Snapshot(), before_); });
  ChDir("\\");  // an absolute path still leads back into the tree
  EXPECT_EQ(GetDir(0), "C:\\");
  EXPECT_EQ(FileOp(Reset, "README"), 0);
}

TEST_F(DosLinks, AFifoIsNoEntryAndNoFileIsMadeInItsPlace) {
  // Opened as a file, a FIFO would take the program's writes and stop it once full.
  ASSERT_EQ(mkfifo(host("pipe").c_str(), 0666), 0);
  IoChecksOff off;
  EXPECT_EQ(SearchOp("PIPE"), kIoNoMoreFiles);
  EXPECT_EQ(FileOp(Reset, "pipe"), kIoFileNotFound);
  EXPECT_EQ(FileOp(Rewrite, "pipe"), kIoAccessDenied);
  EXPECT_EQ(fs::status(host("pipe")).type(), fs::file_type::fifo);
}

TEST_F(DosLinks, FilesBesideTheLinksStillWork) {
  // A real file in a directory full of links opens, and a created one lands in the tree.
  EXPECT_EQ(FileOp(Reset, "README"), 0);
  EXPECT_EQ(FileOp(Rewrite, "NEW.TXT"), 0);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(host("NEW.TXT"))));
  EXPECT_EQ(RenameOp("NEW.TXT", "demo\\moved.txt"), 0);
  EXPECT_TRUE(hostExists("demo/moved.txt"));
  EXPECT_EQ(EraseOp("demo\\moved.txt"), 0);
  EXPECT_EQ(Snapshot(), before_);
}

}  // namespace
