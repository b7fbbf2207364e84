// The file selector over a small host tree mapped as drive C:: the listing texts and their
// order, the drive list, footers and relative paths, scripted runs that enter directories
// and drives and choose files, the directory that is current afterwards, and the end of
// the program when a directory cannot be entered.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "regions/swap_file.h"
#include "script/widget_test_fixture.h"
#include "types/cp866.h"
#include "ui/boxes.h"
#include "ui/file_selector.h"
#include "widget_run_support.h"

namespace {

namespace fs = std::filesystem;

// Checks the file selector against real files, from its helper functions up to whole dialog runs.
// The fixture builds a fresh host tree for each test and maps it as a DOS drive; the tests then
// either call the list and path helpers directly or hand a key script to the selector and look at
// what it returns. Results also come back through shared globals: the selector's lists and last
// directory left, the script text still unread, the grabbed frames and the emulated machine. The
// mapping, the script and any callback or grab hook therefore have to be in place before the
// selector runs.
constexpr int kBackground = 6;

// The host directory a script's C token removes, for the tests of failing changes.
fs::path doomedDirectory;
// A plain function that captures nothing, so that its address fits the script callback; this is
// why the path sits in a global, which a test sets before the run. The removal is recursive
// because the directory still holds a file.
void RemoveDoomedDirectory() {
  fs::remove_all(doomedDirectory);
}

class FileSelectorTest : public WidgetTest {
 protected:
  // The base fixture comes first, since the stderr capture needs its machine. Directories are made
  // before the files because opening an output stream does not create missing parents.
  void SetUp() override {
    WidgetTest::SetUp();
    machine.captureStderr(&err);
    // mkdtemp replaces the six X characters in place, so it needs a writable string that ends in
    // them, and the same string then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "quintor-selector-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
    root = base / "c";
    for (const char* dir :
         {"demo/pics", "demo/pictures", "demo/Long Directory Name", "demo/tools.d", "many"})
      fs::create_directories(root / dir);
    for (const char* file : {"top.mgm", "readme", "demo/noname.mgm", "demo/kadr1.mgm",
                             "demo/readme", "demo/locked.mgm", "demo/.hidden.mgm", "demo/prog.exe",
                             "demo/prog.com", "demo/run.bat", "demo/notes.txt", "demo/pics/a.pcx",
                             "demo/tools.d/t.mgm", "demo/Long Directory Name/inner.mgm"})
      std::ofstream(root / file) << "x";
    // Taking away write permission is what makes this file read-only to the listing, which then
    // leaves it out. It has to follow the writing of the file.
    fs::permissions(root / "demo/locked.mgm", fs::perms::owner_read | fs::perms::group_read);
    // Numbers are padded to two digits, f01 to f18, so that the mask f0*.mgm picks exactly the
    // first nine.
    for (int i = 1; i <= 18; ++i)
      std::ofstream(root / ("many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mgm"))
          << "x";
    MapAt("demo");
  }
  // The error_code overload keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    WidgetTest::TearDown();
    std::error_code ignored;
    fs::remove_all(base, ignored);
  }
  // The drive root stays the same and only the current directory changes; an empty dir stands for
  // the root itself. A failed ASSERT leaves this helper only, so the calling test carries on.
  void MapAt(const std::string& dir) {
    std::string error;
    ASSERT_TRUE(DosInit(root.string(), (root / dir).string(), &error)) << error;
  }
  // Runs the whole dialog from a script. The text is stored in the shared script state and used up
  // there, so a test can afterwards see whether any tokens were left.
  std::string Select(std::string_view masks, bool showExtensions, std::string_view scriptText) {
    script.scriptMode = true;
    script.scriptText = scriptText;
    return FileSelect(masks, showExtensions, "Загрузка"_cp, masks);
  }
  // The texts a listing of the current directory shows.
  std::vector<std::string> ListingTexts(std::string_view masks, bool showExtensions) {
    // Directories and files are read before the drives are added, which puts the drives last. A
    // test calls this repeatedly and expects exact lists, so every call must start from empty
    // ones.
    BuildDriveList(machine.bios().equipmentWord());
    ReadDirectory(masks);
    AddDriveEntries();
    std::vector<std::string> texts;
    // List positions count from 1, so the last valid index is Count() itself.
    for (std::int16_t i = 1; i <= fileSelector.entryList.Count(); ++i) {
      SelectorEntry entry{};
      fileSelector.entryList.GetBlock(&entry, i);
      texts.push_back(EntryText(entry, showExtensions));
    }
    return texts;
  }

  // The temporary directory, removed as a whole at teardown, and the directory "c" inside it that
  // serves as the root of drive C:.
  fs::path base, root;
  std::string err;
};

using Texts = std::vector<std::string>;

TEST_F(FileSelectorTest, ListingsShowDirectoriesThenMatchingFilesThenDrives) {
  struct Case {
    const char* what;
    const char* dir;
    const char* masks;
    bool showExtensions;
    Texts texts;
  };
  // Sorting goes by the name without its extension: prog.exe stays ahead of prog.com because its
  // mask comes first, although "com" sorts before "exe". In the double match, the first mask adds
  // prog.exe and the second adds prog.com and prog.exe again, giving three rows.
  const Case cases[] = {
      {"frames without extensions; read-only and hidden files left out",
       "demo",
       "*.mgm",
       false,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS>", "kadr1", "noname", "[ -A- ]",
        "[ -C- ]"}},
      {"with extensions, directories too",
       "demo",
       "*.mgm",
       true,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS.D>", "kadr1.mgm", "noname.mgm",
        "[ -A- ]", "[ -C- ]"}},
      {"three masks sorted together",
       "demo",
       "*.exe,*.com,*.bat",
       true,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS.D>", "prog.exe", "prog.com",
        "run.bat", "[ -A- ]", "[ -C- ]"}},
      {"a file matching two masks is listed twice; equal names keep their order",
       "demo",
       "*.exe,p*.*",
       true,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS.D>", "prog.exe", "prog.com",
        "prog.exe", "[ -A- ]", "[ -C- ]"}},
      {"a file without extension",
       "demo",
       "readme",
       true,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS.D>", "readme", "[ -A- ]", "[ -C- ]"}},
      {"no parent entry at the root",
       "",
       "*.mgm",
       false,
       {"<DEMO>", "<MANY>", "top", "[ -A- ]", "[ -C- ]"}},
      {"empty masks find no files",
       "demo",
       ",",
       false,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS>", "[ -A- ]", "[ -C- ]"}},
      {"a mask naming no directory finds no files",
       "demo",
       "nosuch\\*.mgm",
       false,
       {"<..>", "<LONGDI~1>", "<PICS>", "<PICTURES>", "<TOOLS>", "[ -A- ]", "[ -C- ]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapAt(c.dir);
    EXPECT_EQ(ListingTexts(c.masks, c.showExtensions), c.texts);
  }
}

TEST_F(FileSelectorTest, DriveListFollowsTheFloppyCountOfTheEquipmentWord) {
  struct Case {
    std::uint16_t word;
    Texts drives;
  };
  // Bits 6 and 7 hold the number of floppies less one. 0x0061 has 1 there, which means two drives
  // and adds B; 0x00A1 has 2 and 0x00E1 has 3, and both list A alone.
  const Case cases[] = {
      {0x0021, {"[ -A- ]", "[ -C- ]"}},             // one floppy
      {0x0020, {"[ -A- ]", "[ -C- ]"}},             // bit 0 is not consulted
      {0x0061, {"[ -A- ]", "[ -B- ]", "[ -C- ]"}},  // two
      {0x00A1, {"[ -A- ]", "[ -C- ]"}},             // three: only A
      {0x00E1, {"[ -A- ]", "[ -C- ]"}},             // four: only A
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    BuildDriveList(c.word);
    Texts drives;
    for (std::int16_t i = 1; i <= fileSelector.driveList.Count(); ++i)
      drives.push_back(fileSelector.driveList.GetString(i).str());
    EXPECT_EQ(drives, c.drives);
  }
}

TEST_F(FileSelectorTest, PathHelpers) {
  struct Case {
    const char* from;
    const char* to;
    const char* relative;
  };
  const Case relative[] = {
      {"C:\\DEMO\\", "C:\\DEMO\\NONAME.MGM", "NONAME.MGM"},
      {"C:\\DEMO\\", "C:\\DEMO\\PICS\\A.PCX", "PICS\\A.PCX"},
      {"C:\\DEMO\\", "C:\\OTHER\\B.PCX", "..\\OTHER\\B.PCX"},
      {"C:\\DEMO\\", "C:\\X.MGM", "..\\X.MGM"},
      {"C:\\DEMO\\", "A:\\F.MGM", "A:\\F.MGM"},
      {"C:\\A\\B\\", "C:\\X\\B\\F", "..\\..\\X\\B\\F"},
      {"c:\\demo\\", "c:\\demo\\pics\\a.pcx", "PICS\\A.PCX"},
      {"C:\\", "C:\\DEMO\\README.", "DEMO\\README."},
  };
  for (const Case& c : relative) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(RelativePath(c.from, c.to), c.relative);
  }
  // A bare "C:" must stay as it is: it means the current directory of the drive, while "C:\" means
  // its root.
  const std::pair<const char*, const char*> backslash[] = {{"", ""},
                                                           {"C:", "C:"},
                                                           {"C:\\", "C:\\"},
                                                           {"C:\\DEMO", "C:\\DEMO\\"},
                                                           {"C:\\DEMO\\", "C:\\DEMO\\"}};
  for (const auto& [in, want] : backslash) EXPECT_EQ(EnsureBackslash(in), want) << in;
  const std::pair<const char*, const char*> footers[] = {
      {"C:\\DEMO", "C:\\DEMO\\"},
      {"C:\\DEMO\\PICTURES", "C:\\...EMO\\PICTURES\\"},
      {"C:\\", "C:\\"},
      {"C:\\ABCDE\\FGHIJ", "C:\\ABCDE\\FGHIJ\\"},       // 15 characters: in full
      {"C:\\ABCDE\\FGHIJK", "C:\\...ABCDE\\FGHIJK\\"},  // 16: shortened to 19
  };
  for (const auto& [dir, want] : footers) EXPECT_EQ(FooterText(dir), want) << dir;
}

TEST_F(FileSelectorTest, ScriptedRunsReturnThePathRelativeToTheStart) {
  struct Case {
    const char* what;
    const char* start;
    const char* masks;
    const char* script;
    const char* result;
  };
  // Key counts follow the listing rows. For *.mgm in demo these are the parent, four directories
  // on rows 2 to 5, kadr1 on 6, noname on 7, A on 8 and C on 9, so six Downs reach noname and
  // eight reach C. Coming up from pics starts on row 3, and four Downs reach noname.
  const Case cases[] = {
      {"Esc in the first listing", "demo", "*.mgm", "_\033", ""},
      {"down, a pause and Esc", "demo", "*.mgm", "kd p4000 _\033", ""},
      {"a script used up is Esc", "demo", "*.mgm", "p100", ""},
      {"a file of the start directory", "demo", "*.mgm", "kd kd kd kd kd kd _\r", "NONAME.MGM"},
      {"a file in a subdirectory", "demo", "*.pcx", "kd kd _\r kd _\r", "PICS\\A.PCX"},
      {"the parent highlights the directory left", "demo/pics", "*.mgm", "_\r kd kd kd kd _\r",
       "..\\NONAME.MGM"},
      {"a file without extension gets a lone dot", "demo", "readme", "kd kd kd kd kd _\r",
       "README."},
      {"a long host name is entered by its alias", "demo", "*.mgm", "kd _\r kd _\r",
       "LONGDI~1\\INNER.MGM"},
      {"a directory with an extension", "demo", "*.mgm", "kd kd kd kd _\r kd _\r",
       "TOOLS.D\\T.MGM"},
      {"drive C: is its root", "demo", "*.mgm", "kd kd kd kd kd kd kd kd _\r kd kd _\r",
       "..\\TOP.MGM"},
      {"the second of two equal names", "demo", "*.exe,*.com,*.bat", "kd kd kd kd kd kd _\r",
       "PROG.COM"},
      {"into a directory and out again, then Esc", "demo", "*.mgm", "kd kd _\r _\r _\033", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapAt(c.start);
    const std::string start = GetDir(0);
    // Extensions are shown for the three-mask case alone. The string_view makes this compare the
    // text; two const char pointers would compare addresses.
    EXPECT_EQ(Select(c.masks, std::string_view(c.masks) == "*.exe,*.com,*.bat", c.script),
              c.result);
    EXPECT_EQ(GetDir(0), start) << "the start directory is current again";
    // An empty rest proves that the run took the whole script and did not end early. The checks
    // after it require every list to be emptied and each saved viewport and graphics state to be
    // restored, whichever way the run ended.
    EXPECT_EQ(script.scriptText.view(), "");
    EXPECT_EQ(fileSelector.entryList.Count(), 0);
    EXPECT_EQ(fileSelector.driveList.Count(), 0);
    EXPECT_EQ(widgetContext.viewportStack.Count(), 0);
    EXPECT_EQ(graphState.graphStateStack.count, 0);
  }
}

TEST_F(FileSelectorTest, LeavingThroughTheParentRemembersTheDirectoryLeft) {
  MapAt("demo/pics");
  GrabOnC();
  EXPECT_EQ(Select("*.mgm", false, "_\r c _\033"), "");
  EXPECT_EQ(fileSelector.lastDirLeft.view(), "PICS");
  // The listing of C:\DEMO with row 3, PICS, highlighted: the selected rows are drawn in the
  // panel colours (fill 3), the others in the list's own (fill 1).
  ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
  const Frame& frame = ScreenGrabs::get().frames.front();
  WriteShot(frame, "file_listing_parent");
  // Half the margin lies before the text, 12 across and 10 down, and rows are 11 pixels apart. Row
  // 3 is therefore probed at y = 109 + 22 + 1 = 132, in the last text column. Nine entries leave
  // row 10 blank, in the list's own fill.
  const int left = 225 + 12, rowY = 99 + 10;
  for (int row = 1; row <= 10; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(PixelAt(frame, left + 143, rowY + 11 * (row - 1) + 1), row == 3 ? 3 : 1);
  }
}

TEST_F(FileSelectorTest, DriveANeverReadyWarnsAndListsTheSameDirectoryAgain) {
  PaintScreen(kBackground);
  GrabOnC();
  // Row 8 is "[ -A- ]"; the warning box takes Enter, the listing after it Esc.
  EXPECT_EQ(Select("*.mgm", false, "kd kd kd kd kd kd kd _\r c _\r c _\033"), "");
  EXPECT_EQ(GetDir(0), "C:\\DEMO");
  // No directory was left on the way, so nothing is remembered and the new listing starts on row
  // 1.
  EXPECT_EQ(fileSelector.lastDirLeft.view(), "");
  ASSERT_EQ(ScreenGrabs::get().frames.size(), 2u);
  const Frame& box = ScreenGrabs::get().frames[0];
  const Frame& listing = ScreenGrabs::get().frames[1];
  WriteShot(box, "drive_warning");
  // The box " Внимание! " (192 x 61 at 223, 134) over the listing.
  EXPECT_EQ(PixelAt(box, 224, 160), 3);
  EXPECT_EQ(PixelAt(box, 227, 160), 15) << "its one frame line";
  EXPECT_EQ(PixelAt(box, 230, 189), 3);
  // The listing of the same directory, highlight back on row 1.
  EXPECT_EQ(PixelAt(listing, 226, 160), 1);
  // The previous probe lies where the box stood, so it shows the box gone; this one reads row 1
  // above that area.
  EXPECT_EQ(PixelAt(listing, 225 + 12 + 143, 99 + 10 + 1), 3);
}

TEST_F(FileSelectorTest, ListingShowsTenRowsOrAboveTwentyEntriesTwenty) {
  struct Case {
    const char* masks;
    int entries;
    int panelY;
  };
  // ".." and the two drives count: 12 files make 15 entries, 18 make 21.
  const Case cases[] = {{"f0*.mgm,f10.mgm,f11.mgm,f12.mgm", 15, 99}, {"*.mgm", 21, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    MapAt("many");
    PaintScreen(kBackground);
    GrabOnC();
    Select(c.masks, false, "c _\033");
    // One frame is expected in the second case too, so arming the grab has to drop the frames of
    // the case before.
    ASSERT_EQ(ScreenGrabs::get().frames.size(), 1u);
    const Frame& frame = ScreenGrabs::get().frames.front();
    if (c.entries == 21) WriteShot(frame, "file_listing");
    const int rows = c.entries > 20 ? 20 : 10;
    const int bottom = c.panelY + 11 * rows + 20;
    EXPECT_EQ(PixelAt(frame, 255, c.panelY - 1), kBackground);
    EXPECT_EQ(PixelAt(frame, 255, c.panelY), 1) << "top edge";
    EXPECT_EQ(PixelAt(frame, 255, bottom), 1) << "bottom edge";
    EXPECT_EQ(PixelAt(frame, 255, bottom + 1), 8) << "shadow";
    EXPECT_EQ(PixelAt(frame, 225, c.panelY + 40), 1) << "144 pixels of text and 24 of margin";
    EXPECT_EQ(PixelAt(frame, 224, c.panelY + 40), kBackground);
    EXPECT_EQ(PixelAt(frame, 225 + 168, c.panelY + 40), 1);
    EXPECT_EQ(PixelAt(frame, 225 + 169, c.panelY + 40), 8);
  }
}

// Error 3 is the DOS code for a path not found, and it becomes the exit code. The removal must
// fall between the drawing of the listing and Enter, so the C token stands right before the Enter
// key.
TEST_F(FileSelectorTest, DirectoryThatCannotBeEnteredEndsTheProgramWithItsError) {
  doomedDirectory = root / "demo/pics";
  script.scriptCallback = &RemoveDoomedDirectory;
  // PICS is removed on the host after the listing showed it, then chosen.
  EXPECT_EQ(HaltCode([&] { Select("*.mgm", false, "kd kd c _\r"); }), 3);
  EXPECT_EQ(machine.bios().videoMode(), 3) << "graphics mode closed";
  EXPECT_NE(err.find("PICS"), std::string::npos) << err;
  EXPECT_NE(err.find("I/O error 3"), std::string::npos) << err;
}

// Choosing the file itself succeeds here; the failure comes from going back to the start
// directory, so the message names the full path. The removal follows the listing, which still
// shows PICS highlighted on row 3, and four Downs lead to noname on row 7.
TEST_F(FileSelectorTest, StartDirectoryThatIsGoneEndsTheProgramWithItsError) {
  MapAt("demo/pics");
  doomedDirectory = root / "demo/pics";
  script.scriptCallback = &RemoveDoomedDirectory;
  // Up to C:\DEMO, remove PICS, choose noname.mgm: the way back fails.
  EXPECT_EQ(HaltCode([&] { Select("*.mgm", false, "_\r c kd kd kd kd _\r"); }), 3);
  EXPECT_EQ(machine.bios().videoMode(), 3);
  EXPECT_NE(err.find("C:\\DEMO\\PICS"), std::string::npos) << err;
}

}  // namespace
