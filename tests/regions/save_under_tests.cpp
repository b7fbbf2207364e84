// Save-under regions in memory and in swap files, the swap file layout and its clipping,
// swap names, and the erasing of swap files left on disk when the program ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dos/dos_io.h"
#include "regions/save_under.h"
#include "regions/ui_screen_fixture.h"
#include "support/test_mounts.h"

namespace {

// The tests save a rectangle of an EGA page, draw a different picture over it, restore it and
// compare the page with snapshots taken on the way. The heap size set before a save steers the
// block into memory or into a swap file, and a region then holds either an image pointer or a swap
// name. Swap files in use are also listed in the shared swapFiles state, which has to be empty
// again after a restore or discard, and which the halt tests rely on for erasing leftovers. The
// last groups call the swap file reader, writer and name maker directly, without a region.
class SaveUnderTest : public UiScreenTest {
 protected:
  // Swap file of a region, as a host file name.
  static std::string HostSwapName(const SaveUnderRegion& region) {
    // The region keeps a full DOS path without the extension, so "C:\BCDEFGHK" becomes
    // "BCDEFGHK.ptr". A name with no backslash also works: rfind gives npos, and npos + 1 wraps to
    // 0, which keeps the whole string.
    std::string name = region.swapName.str();
    return name.substr(name.rfind('\\') + 1) + ".ptr";
  }
};

TEST_F(SaveUnderTest, RegionRoundTripsThroughMemoryOrDisk) {
  struct Case {
    const char* what;
    std::uint32_t heapBytes;
    int x1, y1, x2, y2;
    bool callerViewPort;
    bool onDisk;
  };
  // The small block is 16 byte columns by 51 rows in 4 planes, 3264 bytes, yet a heap of 4096 is
  // expected to send it to disk, so comparing raw pixel bytes with the heap size does not predict
  // the path. The whole screen, 112000 bytes, goes to disk even with the default heap.
  const Case cases[] = {
      {"small block in memory", kDefaultHeapBytes, 96, 40, 223, 90, false, false},
      {"small block, heap too small", 4096, 96, 40, 223, 90, false, true},
      {"half screen in memory", kDefaultHeapBytes, 0, 175, 639, 349, false, false},
      {"whole screen always on disk", kDefaultHeapBytes, 0, 0, 639, 349, false, true},
      {"memory, caller's viewport elsewhere", kDefaultHeapBytes, 8, 8, 63, 30, true, false},
      {"disk, caller's viewport elsewhere", 256, 8, 8, 63, 30, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetHeap(c.heapBytes);
    std::int32_t heapBefore = MaxAvail();
    SetViewPort(0, 0, 639, 349, ClipOn);
    // This viewport lies away from the rectangle and has clipping off. Save and restore must
    // therefore work in screen coordinates whatever the caller has set, and leave the caller's
    // origin and clip flag as they were, which is checked after the restore.
    if (c.callerViewPort) SetViewPort(300, 200, 500, 300, ClipOff);
    FillPage(0, 1);
    PageBytes saved = Page(0);

    SaveUnderRegion region;
    RegionInit(region);
    ASSERT_TRUE(RegionSave(region, c.x1, c.y1, c.x2, c.y2));
    EXPECT_EQ(region.image == nullptr, c.onDisk);
    EXPECT_EQ(region.swapName.empty(), !c.onDisk);
    if (c.onDisk) {
      // A header of 4 bytes, then 4 planes of rows times byte columns: 4 + 4 * 51 * 16 = 3268 for
      // the small block. Dividing the width by 8 is exact because the disk cases start and end on
      // byte boundaries.
      std::uintmax_t bytes = 4 + 4u * (c.y2 - c.y1 + 1) * ((c.x2 + 1 - c.x1) / 8);
      EXPECT_EQ(std::filesystem::file_size(HostPath(HostSwapName(region))), bytes);
    }

    FillPage(0, 2);
    PageBytes scribbled = Page(0);
    RegionRestore(region, c.x1, c.y1);
    // The samples straddle each edge by one pixel. Outside ones must still show the second
    // picture, so a restore that is a row or a pixel too large fails here as surely as one that is
    // too small.
    for (int y : {c.y1 - 1, c.y1, (c.y1 + c.y2) / 2, c.y2, c.y2 + 1}) {
      for (int x : {c.x1 - 1, c.x1, c.x1 + 5, c.x2, c.x2 + 1}) {
        if (x < 0 || y < 0 || x > 639 || y > 349) continue;
        bool inside = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
        ASSERT_EQ(PixelOf(Page(0), x, y), PixelOf(inside ? saved : scribbled, x, y))
            << "pixel " << x << "," << y << (inside ? " inside" : " outside");
      }
    }
    ViewPortType vp;
    GetViewSettings(vp);
    EXPECT_EQ(vp.x1, c.callerViewPort ? 300 : 0);
    EXPECT_EQ(vp.clip, !c.callerViewPort);
    // A restore also empties the region. Pointer, name, file, live list, exit procedure id and
    // heap must all be back where they started, or the next case would begin with leftovers.
    EXPECT_EQ(region.image, nullptr);
    EXPECT_TRUE(region.swapName.empty());
    EXPECT_TRUE(HostFiles().empty());
    EXPECT_TRUE(swapFiles.liveSwapFiles.empty());
    EXPECT_EQ(swapFiles.exitProcId, 0);
    EXPECT_EQ(MaxAvail(), heapBefore);
  }
}

// A rectangle reaching past an edge of the screen is kept on disk as in memory: restored
// at its place, the part on the screen comes back and nothing else changes.
TEST_F(SaveUnderTest, ARectanglePartlyOffTheScreenRestoresOnDiskAsInMemory) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
  };
  // Edges on the screen are whole bytes: a swap file widens a rectangle to them.
  const Case cases[] = {
      {"past the left edge, inside a byte", -3, 40, 63, 90},
      {"past the top", 96, -20, 183, 10},
      {"past the right edge", 600, 100, 660, 120},
      {"past the bottom", 200, 330, 255, 370},
      {"past the bottom right corner", 616, 340, 650, 360},
      {"past the top left corner", -17, -5, 15, 6},
      {"wholly below the screen", 8, 360, 39, 370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageBytes restored[2];
    // The flag doubles as the index into restored: 0 for memory, 1 for disk. Both passes start
    // from the same two pictures, so the resulting pages can be compared whole, including
    // everything outside the rectangle.
    for (bool onDisk : {false, true}) {
      ResetHeap(onDisk ? 0 : kDefaultHeapBytes);
      FillPage(0, 14);
      SaveUnderRegion region;
      RegionInit(region);
      // Edges off the screen may fall inside a byte, since widening them changes nothing visible:
      // x1 = -3 widens to -8, and the part on the screen is still pixels 0 to 63.
      ASSERT_TRUE(RegionSave(region, static_cast<std::int16_t>(c.x1),
                             static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
                             static_cast<std::int16_t>(c.y2)));
      ASSERT_EQ(region.image == nullptr, onDisk);
      FillPage(0, 15);
      RegionRestore(region, static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1));
      restored[onDisk] = Page(0);
      EXPECT_TRUE(HostFiles().empty());
    }
    EXPECT_EQ(restored[1], restored[0]);
    // The memory path itself puts back the part on screen, inside the screen's corners.
    const int x = std::clamp(c.x1, 0, 639), y = std::clamp(c.y1, 0, 349);
    // Filling with the same number again recreates the picture that was saved inside the loop,
    // which was not kept there.
    FillPage(0, 14);
    const PageBytes saved = Page(0);
    // For the rectangle that starts at row 360, clamping gives row 349, which is outside it, so
    // there is no restored pixel to check. In the top left case (-17, -5) clamps to (0, 0), which
    // is inside.
    if (c.y1 < 350) {
      EXPECT_EQ(PixelOf(restored[0], x, y), PixelOf(saved, x, y));
    }
  }
}

// The rectangle starts and ends inside a byte on purpose: pixels 3 to 12 touch byte columns 0 and
// 1, so the file stores pixels 0 to 15 and is 4 + 4 * 4 * 2 = 36 bytes long.
TEST_F(SaveUnderTest, SwapFileHoldsWholeByteColumnsPlaneByPlane) {
  ResetHeap(0);  // no heap: every block goes to disk
  FillPage(0, 3);
  PageBytes saved = Page(0);
  SaveUnderRegion region;
  RegionInit(region);
  ASSERT_TRUE(RegionSave(region, 3, 20, 12, 23));
  ASSERT_EQ(region.swapName.size(), 3u + 8u);  // "C:\" and the name
  EXPECT_EQ(region.swapName.view().substr(0, 3), "C:\\");

  // rows - 1 = 3, W = 2 (pixels 0-15), then per plane rows 20..23 of columns 0 and 1.
  std::vector<std::uint8_t> expected = {3, 0, 2, 0};
  for (int p = 0; p < 4; ++p) {
    for (int y = 20; y <= 23; ++y) {
      // A row is 80 bytes, so plane 0 contributes offsets 1600, 1601, 1680, 1681 and so on before
      // plane 1 begins.
      expected.push_back(saved[p][80 * y]);
      expected.push_back(saved[p][80 * y + 1]);
    }
  }
  EXPECT_EQ(HostFile(HostSwapName(region)), expected);

  FillPage(0, 4);
  PageBytes scribbled = Page(0);
  RegionRestore(region, 3, 20);
  PageBytes after = Page(0);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(testing::Message() << "plane " << p);
    for (int y = 19; y <= 24; ++y) {
      for (int col = 0; col <= 2; ++col) {
        // Whole bytes come back, so pixels 0 to 2 and 13 to 15 are restored too although they lie
        // outside the saved rectangle. Column 2 and rows 19 and 24 must keep the second picture.
        bool restored = y >= 20 && y <= 23 && col <= 1;
        int at = 80 * y + col;
        EXPECT_EQ(after[p][at], restored ? saved[p][at] : scribbled[p][at])
            << "row " << y << " column " << col;
      }
    }
  }
}

TEST_F(SaveUnderTest, SwapFilesUseThePageTheActivePageFlagNames) {
  ResetHeap(0);  // no heap: every block goes to disk
  FillPage(0, 5);
  FillPage(1, 6);
  PageBytes page0 = Page(0), page1 = Page(1);
  // The flag stays set across both calls: the save has to read page 1 and the restore has to write
  // it. The different picture on page 0 shows up any access to the wrong page.
  activePage.activePageFlag = true;
  SaveUnderRegion region;
  RegionInit(region);
  ASSERT_TRUE(RegionSave(region, 16, 100, 23, 100));
  std::vector<std::uint8_t> expected = {0, 0, 1, 0};
  // Pixels 16 to 23 of row 100 are the single byte at offset 80 * 100 + 2 = 8002 in each plane, so
  // the file is 8 bytes with its header.
  for (int p = 0; p < 4; ++p) expected.push_back(page1[p][80 * 100 + 2]);
  EXPECT_EQ(HostFile(HostSwapName(region)), expected);

  FillPage(1, 7);
  RegionRestore(region, 16, 100);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(At(1, p, 80 * 100 + 2), page1[p][80 * 100 + 2]);
    EXPECT_EQ(Page(0)[p], page0[p]) << "page 0 touched, plane " << p;
  }
}

TEST_F(SaveUnderTest, RestoringAnEmptyRegionChangesNothing) {
  FillPage(0, 8);
  PageBytes before = Page(0);
  SaveUnderRegion region;
  RegionInit(region);
  RegionRestore(region, 0, 0);
  EXPECT_EQ(Page(0), before);

  ResetHeap(0);  // no heap: every block goes to disk
  ASSERT_TRUE(RegionSave(region, 0, 0, 7, 7));
  RegionRestore(region, 0, 0);
  // A new picture is needed before the second restore. Without it the page would already hold the
  // saved pixels, and a region that wrongly drew them again would go unnoticed.
  FillPage(0, 9);
  before = Page(0);
  RegionRestore(region, 0, 0);  // emptied by the first restore
  EXPECT_EQ(Page(0), before);
}

TEST_F(SaveUnderTest, DiscardFreesTheBlockAndErasesTheSwapFile) {
  std::int32_t heapBefore = MaxAvail();
  SaveUnderRegion inMemory, onDisk;
  RegionInit(inMemory);
  RegionInit(onDisk);
  ASSERT_TRUE(RegionSave(inMemory, 0, 0, 99, 99));
  ASSERT_TRUE(RegionSave(onDisk, 0, 0, 639, 349));
  // One file for two saved regions confirms that the first block went to the heap and the second
  // to disk, so the discards below cover both kinds of storage.
  ASSERT_EQ(HostFiles().size(), 1u);
  RegionDiscard(inMemory);
  RegionDiscard(onDisk);
  EXPECT_EQ(MaxAvail(), heapBefore);
  EXPECT_TRUE(HostFiles().empty());
  EXPECT_TRUE(onDisk.swapName.empty());
  EXPECT_TRUE(swapFiles.liveSwapFiles.empty());
  EXPECT_EQ(swapFiles.exitProcId, 0);
}

TEST_F(SaveUnderTest, HaltErasesSwapFilesStillOnDiskAndNothingElse) {
  // A file that is not a swap file has to survive the halt, which shows that the erasing does not
  // sweep the directory.
  WriteHostFile("noname.mgm", {1, 2, 3});
  SaveUnderRegion restored, leftOnDisk, second;
  RegionInit(restored);
  RegionInit(leftOnDisk);
  RegionInit(second);
  ASSERT_TRUE(RegionSave(restored, 0, 0, 639, 349));
  ASSERT_TRUE(RegionSave(leftOnDisk, 0, 0, 639, 349));
  ASSERT_TRUE(RegionSave(second, 0, 0, 639, 349));
  RegionRestore(restored, 0, 0);
  // The unrelated file plus the two regions not yet restored. The first swap file went with its
  // restore.
  ASSERT_EQ(HostFiles().size(), 3u);
  // Starting at -1 tells a halt with code 0 apart from a halt that never threw.
  int code = -1;
  try {
    machine.halt(0);
  } catch (const MachineHalt& halt) {
    code = halt.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"noname.mgm"});
  EXPECT_TRUE(swapFiles.liveSwapFiles.empty());
}

TEST_F(SaveUnderTest, UncreatableSwapFileFailsAndRestoresNothing) {
  // The current directory vanishes under the program: every name is free, none can be made.
  std::filesystem::create_directory(HostPath("sub"));
  {
    IoChecksOff off;
    ChDir("SUB");
    ASSERT_EQ(IOResult(), 0);
  }
  std::filesystem::remove(HostPath("sub"));
  SaveUnderRegion region;
  RegionInit(region);
  EXPECT_FALSE(RegionSave(region, 0, 0, 639, 349));
  EXPECT_FALSE(region.swapName.empty());  // on disk with a name but no file
  FillPage(0, 10);
  PageBytes before = Page(0);
  // The failed save left a name behind, so the region looks as if it were on disk. The restore has
  // to cope with the missing file, draw nothing and clear the name.
  RegionRestore(region, 0, 0);
  EXPECT_EQ(Page(0), before);
  EXPECT_TRUE(region.swapName.empty());
  EXPECT_TRUE(swapFiles.liveSwapFiles.empty());
}

// A directory the program may not write to: no swap file is made, the region is not kept
// and the program goes on; restoring it leaves the screen as it is.
TEST_F(SaveUnderTest, AReadOnlyDirectoryKeepsNoSwapFileAndTheProgramGoesOn) {
  TestMount readOnly;
  std::string why;
  if (!readOnly.makeReadOnly(hostDir.string(), why)) GTEST_SKIP() << why;
  SaveUnderRegion region;
  RegionInit(region);
  EXPECT_FALSE(RegionSave(region, 0, 0, 639, 349));
  EXPECT_EQ(IOResult(), 0);  // no error is left pending for the next file operation
  FillPage(0, 10);
  PageBytes before = Page(0);
  RegionRestore(region, 0, 0);
  EXPECT_EQ(Page(0), before);
  EXPECT_TRUE(HostFiles().empty());
  EXPECT_TRUE(swapFiles.liveSwapFiles.empty());
}

// A disk that fills up while the swap file is written ends the program with the write
// error; the exit procedures erase the half-written file.
TEST_F(SaveUnderTest, AFullDiskEndsTheProgramWithTheWriteErrorAndLeavesNoSwapFile) {
  const std::filesystem::path disk = HostPath("disk");
  std::filesystem::create_directory(disk);
  TestMount small;
  std::string why;
  // The whole screen needs 112004 bytes, far more than these 16 KiB. A system that cannot make the
  // mount skips the test and reports the reason.
  if (!small.mountSmall(disk.string(), 16 * 1024, why)) GTEST_SKIP() << why;
  FillFilesystem(disk.string());
  {
    IoChecksOff off;
    ChDir("DISK");
    ASSERT_EQ(IOResult(), 0);
  }
  std::string out;
  machine.captureStdout(&out);
  SaveUnderRegion region;
  RegionInit(region);
  int code = -1;
  try {
    // Unlike a file that cannot be created, which makes the save return false, a failed write
    // halts the program. If the call returned, code would still be -1.
    RegionSave(region, 0, 0, 639, 349);
  } catch (const MachineHalt& halt) {
    code = halt.code;
  }
  EXPECT_EQ(code, 101);
  EXPECT_EQ(out, "Runtime error 101.\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(disk))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"filler"});
}

// --- swap files read directly ---

TEST_F(SaveUnderTest, SwapReadBlockClipsWholeRowsAndByteColumns) {
  struct Case {
    const char* what;
    int vx1, vy1, vx2, vy2;              // viewport
    int x, y;                            // position relative to the viewport
    int firstRow, firstCol;              // screen place of the block's top-left byte
    int visibleRows[2], visibleCols[2];  // screen rows and byte columns written, inclusive
  };
  // In the second case the block lands at screen (0, 0), and the viewport starting at (8, 2) cuts
  // off its first column and first two rows. In the third, x = 12 falls in byte column 1 and the
  // right edge 20 in column 2, so whole bytes covering pixels 8 to 23 are written although the
  // viewport is narrower.
  const Case cases[] = {
      {"inside", 0, 0, 639, 349, 80, 10, 10, 10, {10, 13}, {10, 12}},
      {"above and left of the viewport", 8, 2, 639, 349, -8, -2, 0, 0, {2, 3}, {1, 2}},
      {"viewport edges inside byte columns", 12, 0, 20, 349, 0, 0, 0, 1, {0, 3}, {1, 2}},
      {"bottom right screen corner", 0, 0, 639, 349, 624, 348, 348, 78, {348, 349}, {78, 79}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillPage(0, 11);
    SetViewPort(0, 0, 639, 349, ClipOn);
    bool ok = false;
    SwapWriteBlock(0, 0, 23, 3, "C:\\BLOCK", ok);  // 4 rows of 3 byte columns
    ASSERT_TRUE(ok);
    PageBytes block = Page(0);
    FillPage(0, 12);
    PageBytes before = Page(0);
    SetViewPort(c.vx1, c.vy1, c.vx2, c.vy2, ClipOn);
    SwapReadBlock(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), "C:\\BLOCK",
                  false, ok);
    EXPECT_TRUE(ok);
    PageBytes after = Page(0);
    for (int p = 0; p < 4; ++p) {
      for (int i = 0; i < Ega::kPageBytes; ++i) {
        int row = i / 80, col = i % 80;
        bool written = row >= c.visibleRows[0] && row <= c.visibleRows[1] &&
                       col >= c.visibleCols[0] && col <= c.visibleCols[1];
        // The block was taken from the page's top left corner, so its bytes have the same offsets
        // there. Clipping must skip source bytes, not shift them: in the second case row 2, column
        // 1 comes from offset 161. Outside the written area the value can be negative, but the
        // conditional below does not index with it then.
        int source = 80 * (row - c.firstRow) + (col - c.firstCol);
        ASSERT_EQ(after[p][i], written ? block[p][source] : before[p][i])
            << "plane " << p << " row " << row << " column " << col;
      }
    }
    // This leaves the file itself on disk, as the size check after the loop shows: 4 + 48 = 52
    // bytes.
    ForgetSwapFile("C:\\BLOCK");
  }
  EXPECT_EQ(HostFile("BLOCK.ptr").size(), 4u + 4 * 4 * 3);  // deleteAfter false keeps it
}

TEST_F(SaveUnderTest, SwapWriteBlockRefusesWhatNoSwapFileCanHold) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"81 byte columns", -8, 0, 639, 10},
      {"351 rows", 0, -1, 7, 349},
      {"right edge left of the left", 16, 0, 15, 0},
      {"bottom above the top", 0, 5, 7, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from true proves that the refusal itself clears the flag. The empty directory shows
    // that no file is left behind by it.
    bool ok = true;
    SwapWriteBlock(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                   static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2), "C:\\BLOCK",
                   ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HostFiles().empty());
  }
}

TEST_F(SaveUnderTest, SwapReadBlockRejectsAForeignHeader) {
  FillPage(0, 13);
  PageBytes before = Page(0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Header words are stored low byte first: 94, 1 is 94 + 256 = 350, and as the word holds rows -
  // 1, that means 351 rows, one more than the screen has.
  const Case cases[] = {
      {"81 byte columns", {0, 0, 81, 0, 1, 2, 3}},
      {"no byte columns", {0, 0, 0, 0}},
      {"351 rows", {94, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHostFile("BAD.ptr", c.bytes);
    bool ok = true;
    // The true argument asks for the file to be deleted afterwards, and that must happen even when
    // the header is rejected. The page stays untouched because nothing may be drawn from such a
    // file.
    SwapReadBlock(0, 0, "BAD", true, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Page(0), before);
    EXPECT_TRUE(HostFiles().empty());
  }
  bool ok = true;
  SwapReadBlock(0, 0, "MISSING", true, ok);
  EXPECT_FALSE(ok);
}

TEST_F(SaveUnderTest, ShortSwapFileEndsTheProgramWithTheReadError) {
  // The header is valid, 2 rows of 2 byte columns, and promises 16 bytes over the 4 planes, but 3
  // follow. The shortage therefore appears during reading and ends in a halt instead of a false
  // result.
  WriteHostFile("SHORT.ptr", {1, 0, 2, 0, 9, 9, 9});
  std::string out;
  machine.captureStdout(&out);
  int code = -1;
  try {
    bool ok = false;
    SwapReadBlock(0, 0, "SHORT", true, ok);
  } catch (const MachineHalt& halt) {
    code = halt.code;
  }
  EXPECT_EQ(code, 100);
}

// --- swap names ---

TEST_F(SaveUnderTest, SwapNamesAreEightLettersFromBToZ) {
  std::set<char> seen;
  for (int k = 0; k < 300; ++k) {
    std::string name = MakeSwapName().str();
    ASSERT_EQ(name.size(), 8u);
    for (char ch : name) {
      ASSERT_TRUE(ch >= 'B' && ch <= 'Z') << name;
      seen.insert(ch);
    }
  }
  // The 300 names give 2400 letters, ample for each of the 25 letters to turn up, so this catches
  // a range that stops short of B or Z.
  EXPECT_EQ(seen.size(), 25u);
}

TEST_F(SaveUnderTest, SwapNameSkipsNamesOfExistingFiles) {
  machine.reseed(77);
  std::string first = MakeSwapName().str();
  WriteHostFile(first + ".ptr", {0});
  // The same seed makes the generator offer the first name again, which is now taken, so it has to
  // draw another. Without reseeding, the two names would differ anyway and the test would prove
  // nothing.
  machine.reseed(77);
  std::string second = MakeSwapName().str();
  EXPECT_NE(second, first);
  EXPECT_FALSE(std::filesystem::exists(HostPath(second + ".ptr")));
}

}  // namespace
