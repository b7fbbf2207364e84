// Directory search over the host tree: the names, attribute bytes and sizes DOS shows,
// the attribute rules of the search, the dot entries of subdirectories, and lookups of
// every name a search reports.

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

#include "dos/dos_drives.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "dos/dos_search.h"
#include "dos_tree.h"
#include "types/cp866.h"

namespace {

using DosSearch = DosTree;

struct Hit {
  std::string name;
  int attr;
  std::int32_t size;
  // Member-wise equality lets EXPECT_EQ compare whole result lists, including their order.
  bool operator==(const Hit&) const = default;
};

// GoogleTest prints failed comparisons through this operator. The name is turned into UTF-8
// because it holds code-page bytes, and the stream is set back to decimal so that the size and
// later output are not in hexadecimal.
std::ostream& operator<<(std::ostream& out, const Hit& hit) {
  return out << cp866::toUtf8(hit.name) << " attr " << std::hex << hit.attr << std::dec << " size "
             << hit.size;
}

// FindFirst and FindNext both report through DosError, and the first non-zero value ends the loop.
// An empty result can therefore mean no match or a failed search; a test that must tell them apart
// has to look at DosError itself.
std::vector<Hit> Search(std::string_view path, std::uint8_t attr) {
  std::vector<Hit> hits;
  SearchRec s;
  for (FindFirst(path, attr, s); DosError() == 0; FindNext(s))
    hits.push_back({s.name.str(), s.attr, s.size});
  return hits;
}

std::string Cp(std::string_view cp866Text) {
  return std::string(cp866Text);
}

// Lowers only A to Z; bytes of Cyrillic letters pass through unchanged.
std::string LatinLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// The attribute bits add up: a file has 0x20, plus 0x02 when hidden (0x22) or 0x01 when read-only
// (0x21), and a directory has 0x10 with size 0. Sizes are the byte counts that DosTree::SetUp
// writes, so a change to that tree must be repeated in this table.
TEST_F(DosSearch, RootListsEveryEntryWithItsDosNameAndAttributes) {
  // Host-name order; hidden for a leading dot, read-only for a file without write access.
  const std::vector<Hit> expected = {
      {"HIDDEN~1", 0x22, 1},
      {"AVERYL~1.TEX", 0x20, 4},
      {"LONGDI~1", 0x10, 0},
      {"MIXED.TXT", 0x20, 5},
      {"DEMO", 0x10, 0},
      {"LOCKED.DAT", 0x21, 6},
      {"NONAME.MGM", 0x20, 30},
      {"README", 0x20, 5},
      {Cp("ДЛИННЫ~1.TXT"_cp), 0x20, 8},
      {Cp("ДОКУМЕНТ.TXT"_cp), 0x20, 3},
  };
  EXPECT_EQ(Search("C:\\*.*", kAttrAnyFile), expected);
}

TEST_F(DosSearch, AttributeSelectsHiddenAndDirectoryEntriesOnlyWhenAsked) {
  struct Case {
    std::string path;
    std::uint8_t attr;
    std::vector<std::string> names;
  };
  // Attribute 0x00 already finds LOCKED.DAT, so read-only and archive files need no asking; hidden
  // files and directories do. A requested attribute adds entries and does not filter: kAttrHidden
  // still lists the ordinary files. 0xEF sets each bit except 0x10, so only the directories are
  // left out, while kAttrVolumeId alone finds nothing.
  const Case cases[] = {
      {"*.*",
       0x00,
       {"AVERYL~1.TEX", "MIXED.TXT", "LOCKED.DAT", "NONAME.MGM", "README", Cp("ДЛИННЫ~1.TXT"_cp),
        Cp("ДОКУМЕНТ.TXT"_cp)}},
      {"*.*",
       kAttrHidden,
       {"HIDDEN~1", "AVERYL~1.TEX", "MIXED.TXT", "LOCKED.DAT", "NONAME.MGM", "README",
        Cp("ДЛИННЫ~1.TXT"_cp), Cp("ДОКУМЕНТ.TXT"_cp)}},
      {"*.mgm", kAttrArchive, {"NONAME.MGM"}},
      {"*", 0x00, {"README"}},
      {"*.*",
       0xEF,
       {"HIDDEN~1", "AVERYL~1.TEX", "MIXED.TXT", "LOCKED.DAT", "NONAME.MGM", "README",
        Cp("ДЛИННЫ~1.TXT"_cp), Cp("ДОКУМЕНТ.TXT"_cp)}},
      {"d*.*", kAttrDirectory, {"DEMO"}},  // Latin D only
      {Cp("д*.*"_cp), 0x00, {Cp("ДЛИННЫ~1.TXT"_cp), Cp("ДОКУМЕНТ.TXT"_cp)}},
      {"demo", kAttrDirectory, {"DEMO"}},
      {"\\DEMO\\*.*", kAttrDirectory, {".", "..", "PICS"}},
      {"demo\\pics\\*.PCX", 0x00, {"A.PCX"}},
      {"\\LONGDI~1\\*.txt", 0x00, {"INNER.TXT"}},
      {"*.*", kAttrVolumeId, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "search \"" << c.path << "\" attr " << int{c.attr});
    std::vector<std::string> names;
    for (const Hit& hit : Search(c.path, c.attr)) names.push_back(hit.name);
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(DosSearch, DotEntriesAreDirectoriesAndOnlyBelowTheRoot) {
  std::vector<Hit> hits = Search("C:\\DEMO\\PICS\\*.*", kAttrDirectory);
  // Stops the test before the fixed indexes below could run past a shorter list.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], (Hit{".", 0x10, 0}));
  EXPECT_EQ(hits[1], (Hit{"..", 0x10, 0}));
  EXPECT_EQ(hits[2], (Hit{"A.PCX", 0x20, 3}));
  for (const Hit& hit : Search("C:\\*.*", kAttrDirectory)) EXPECT_NE(hit.name.front(), '.');
}

TEST_F(DosSearch, FailuresAreReportedInDosError) {
  struct Case {
    std::string path;
    int error;
  };
  // An existing directory with nothing after the last backslash gives "no more files", not a path
  // error. A file used as a directory, as in "\\readme\\*.*", counts as a missing path.
  const Case cases[] = {{"*.xyz", kIoNoMoreFiles},          {"\\NOSUCH\\*.*", kIoPathNotFound},
                        {"\\readme\\*.*", kIoPathNotFound}, {"A:\\*.*", kIoDriveNotReady},
                        {"E:\\*.*", kIoInvalidDrive},       {"\\DEMO\\", kIoNoMoreFiles}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SearchRec s;
    FindFirst(c.path, kAttrAnyFile, s);
    EXPECT_EQ(DosError(), c.error);
  }
  SearchRec s;
  FindFirst("*.mgm", 0, s);
  EXPECT_EQ(DosError(), 0);
  FindNext(s);
  EXPECT_EQ(DosError(), kIoNoMoreFiles);
  // Searching on after the end must repeat the same error and not start over.
  FindNext(s);
  EXPECT_EQ(DosError(), kIoNoMoreFiles);
}

TEST_F(DosSearch, TimeIsTheHostModificationTimePackedAsDos) {
  // std::tm counts years from 1900 and months from 0, so 4 is May. The -1 in tm_isdst leaves it to
  // mktime to find out whether summer time applies.
  std::tm local{};
  local.tm_year = 2023 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 17;
  local.tm_hour = 14;
  local.tm_min = 30;
  local.tm_sec = 11;
  local.tm_isdst = -1;
  utimbuf times{std::mktime(&local), std::mktime(&local)};
  ASSERT_EQ(utime(host("noname.mgm").c_str(), &times), 0);
  SearchRec s;
  FindFirst("NONAME.MGM", 0, s);
  ASSERT_EQ(DosError(), 0);
  // DOS counts years from 1980, so 2023 is stored as 43 above four bits of month and five of day.
  std::uint32_t date = (43u << 9) | (5u << 5) | 17u;
  // Seconds are stored in steps of two: 11 becomes 5, and the odd second is lost.
  std::uint32_t time = (14u << 11) | (30u << 5) | 5u;
  EXPECT_EQ(s.time, date << 16 | time);
}

TEST_F(DosSearch, EveryNameFoundOpensTheFileItNames) {
  SearchRec s;
  // kAttrDirectory is not requested, so each entry found is a file that Reset can open.
  for (FindFirst("*.*", kAttrHidden | kAttrSysFile, s); DosError() == 0; FindNext(s)) {
    SCOPED_TRACE(cp866::toUtf8(s.name.view()));
    // The name is tried as reported, with small Latin letters, and with a path from the root. An
    // alias such as AVERYL~1.TEX must lead back to its long host name in each form.
    for (const std::string& spelling :
         {s.name.str(), LatinLower(s.name.view()), "\\" + s.name.str()}) {
      DosFile f;
      Assign(f, spelling);
      // With a record size of 1, FileSize counts bytes and can be compared with the size from the
      // search.
      Reset(f, 1);
      EXPECT_EQ(FileSize(f), s.size);
      Close(f);
    }
  }
}

TEST_F(DosSearch, NamesFollowChangesOfTheTree) {
  DosFile f;
  Assign(f, "Kadr1.mgm");
  Rewrite(f, 1);
  Close(f);
  std::vector<Hit> hits = Search("*.mgm", 0);
  ASSERT_EQ(hits.size(), 2u);
  // Host order puts the capital K of Kadr1.mgm before the small n of noname.mgm.
  EXPECT_EQ(hits[0].name, "KADR1.MGM");
  EXPECT_EQ(hits[1].name, "NONAME.MGM");
  Erase(f);
  // The erased file must be gone at once, so a search may not rely on an earlier listing of the
  // directory.
  EXPECT_EQ(Search("*.mgm", 0).size(), 1u);
}

}  // namespace
