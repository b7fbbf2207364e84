/*
 * Gives each test its own host directory, maps the c subdirectory as drive C: once it is filled,
 * and deletes everything afterwards. The helpers use plain host streams instead of DOS calls, so a
 * test can check what those calls really did on disk.
 */
#include "dos_tree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dos/dos_drives.h"
#include "dos/dos_io.h"

namespace fs = std::filesystem;

void DosTree::SetUp() {
  machine_.captureStdout(&stdout_);
  std::string pattern = (fs::temp_directory_path() / "quintor-dos-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern holds the real directory name only after this
  // call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  base_ = pattern;
  root_ = base_ / "c";
  fs::create_directories(root_ / "demo" / "pics");
  fs::create_directories(root_ / "Long Directory Name");
  writeHost("readme", "hello");
  writeHost("noname.mgm", std::string(30, 'm'));
  writeHost("Mixed.Txt", "mixed");
  writeHost("locked.dat", "locked");
  fs::permissions(host("locked.dat"), fs::perms::owner_read | fs::perms::group_read);
  writeHost(".hidden", "h");
  writeHost("A very long name.text", "long");
  writeHost("Документ.txt", "doc");
  writeHost("Длинный документ.txt", "long doc");
  writeHost("demo/pics/a.pcx", "pcx");
  writeHost("Long Directory Name/inner.txt", "inner");
  std::ofstream(base_ / "outside.txt") << "outside";
  MapAt();
}

void DosTree::TearDown() {
  ResetDos();
  std::error_code ignored;
  // Errors are dropped because a test may have erased or renamed the file.
  fs::permissions(host("locked.dat"), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(base_, ignored);
}

void DosTree::MapAt(const std::string& workingDir) {
  std::string error;
  ASSERT_TRUE(DosInit(root_.string(), (root_ / workingDir).string(), &error)) << error;
}

void DosTree::writeHost(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(host(relative), std::ios::binary);
  out << bytes;
}

std::string DosTree::readHost(const std::string& relative) const {
  // A missing file reads as an empty string, so absence needs hostExists.
  std::ifstream in(host(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool DosTree::hostExists(const std::string& relative) const {
  // Follows symbolic links, so a dangling one counts as absent.
  return fs::exists(host(relative));
}
