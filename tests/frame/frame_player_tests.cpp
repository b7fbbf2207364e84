// The frame player: counting and undo, Esc, pacing and pause mode, the state records, the
// raster records that are skipped, and damaged frames, which play to their end.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bios/bios.h"
#include "ega/ega.h"
#include "frame/chrome/status_bar.h"
#include "frame/format/frame_file.h"
#include "frame/format/frame_records.h"
#include "frame/frame_fixture.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/frame_seams.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"
#include "graph/graph.h"
#include "machine/machine.h"

namespace {

// A key word has the scan code in the high byte and the character in the low one: 0x01 and 27.
constexpr std::uint16_t kEscWord = 0x011B;

// A short horizontal line at row y from x to x + 20 (world = screen at scale 1).
void WriteDash(std::int16_t x, std::int16_t y) {
  // Both ends are drawn, so a dash lights 21 pixels. The shared edges are cleared first to keep an
  // earlier object's edges out of the bitmap.
  const Point3D points[2] = {{x, y, 0}, {static_cast<std::int16_t>(x + 20), y, 0}};
  clearEdges();
  setEdge(1, 2);
  writeObject3D(points, 2);
}

class Player : public FrameTest {
 protected:
  // Five drawing records with state records between and after them; the file positions
  // after each drawing record go to ends.
  void WriteFiveDashes() {
    WriteFrame([this] {
      for (int i = 0; i < 5; ++i) {
        writeRecColor(static_cast<std::int16_t>(9 + i));
        WriteDash(100, static_cast<std::int16_t>(50 + 10 * i));
        // Taken before the line style is written, so cutting the file here drops the state record
        // behind the dash. A test that calls this again has to clear ends first, as positions are
        // only appended.
        ends.push_back(framePos());
        writeRecLineStyle(1, 1);
      }
    });
  }
  std::vector<std::int32_t> ends;
};

TEST_F(Player, HeaderOnlyFrameDrawsNothing) {
  WriteFrame([] {});
  SetFillStyle(SolidFill, 4);
  // Fills part of the work area beforehand, so the count of 0 shows that the play clears it even
  // without records.
  Bar(100, 100, 200, 200);
  PlayFile();
  EXPECT_EQ(CountPixels(65, 11, 639, 285), 0);  // the work area is cleared
  EXPECT_EQ(player.lastTotal, 0);
  EXPECT_EQ(machine.ega().paletteEntry(0), 24);
}

TEST_F(Player, UndoCutsAfterTheRightDrawingRecord) {
  WriteFiveDashes();
  PlayFile();
  EXPECT_EQ(player.lastTotal, 5);
  EXPECT_EQ(Pixel(110, 90), 13);

  // The undo works from the total of the play before: 5 - 1 = 4 dashes stay and the file ends
  // behind the fourth. The second undo starts from 4 and leaves 3.
  PlayFile(1);
  EXPECT_EQ(HostFile("FRAME.MGM").size(),
            static_cast<std::size_t>(ends[3]));  // the state record after it is cut too
  EXPECT_EQ(player.lastTotal, 4);
  EXPECT_EQ(Pixel(110, 90), 0);
  EXPECT_EQ(Pixel(110, 80), 12);

  PlayFile(1);
  EXPECT_EQ(HostFile("FRAME.MGM").size(), static_cast<std::size_t>(ends[2]));
  EXPECT_EQ(player.lastTotal, 3);
}

TEST_F(Player, UndoOfEverythingLeavesTheHeader) {
  struct Case {
    const char* what;
    std::int16_t undo;
    std::uint16_t lastTotalBefore;
    bool keep;
    std::size_t size;  // 0: unchanged
  } cases[] = {
      {"as many as drawn", 5, 5, false, 30},
      {"more than drawn", 9, 5, false, 30},
      {"a total the caller set", 2, 3, false, 0},
      {"never in a film", 3, 5, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ends.clear();
    WriteFiveDashes();
    const std::size_t full = HostFile("FRAME.MGM").size();
    player.lastTotal = c.lastTotalBefore;
    PlayFile(c.undo, false, false, c.keep);
    // A size of 0 stands for the full file when keep is set and for the end of the first dash
    // otherwise.
    const std::size_t expected =
        c.size != 0 ? c.size : (c.keep ? full : static_cast<std::size_t>(ends[0]));
    EXPECT_EQ(HostFile("FRAME.MGM").size(), expected);
  }
}

// Places a key word in the BIOS buffer when the clock reaches a time.
class KeyAt : public ClockListener {
 public:
  KeyAt(Machine& m, std::uint64_t atUs, std::uint16_t word)
      : machine_(m), atUs_(atUs), word_(word) {}
  // Once the key is placed there is no further deadline, so the clock has no more reason to stop
  // for this listener.
  std::uint64_t nextDeadlineUs() const override { return done_ ? UINT64_MAX : atUs_; }
  void timeReached(std::uint64_t nowUs) override {
    // The clock may pass the time more than once; done_ makes sure the key is placed a single
    // time.
    if (done_ || nowUs < atUs_) return;
    machine_.bios().stuffKeyWord(word_);
    done_ = true;
  }

 private:
  Machine& machine_;
  std::uint64_t atUs_;
  std::uint16_t word_;
  bool done_ = false;
};

TEST_F(Player, EscDuringAPacedPlayStopsItAndLeavesTheFile) {
  WriteFrame([] {
    writeRecDelay(100);
    for (int i = 0; i < 20; ++i) WriteDash(100, static_cast<std::int16_t>(20 + 10 * i));
  });
  const std::vector<std::uint8_t> file = HostFile("FRAME.MGM");
  // With 100 ms before each dash, a key at 550 ms falls into the sixth wait, after five dashes.
  // The range of 5 to 7 below leaves room for the time the rest of the play takes.
  KeyAt esc(machine, machine.nowUs() + 550'000, kEscWord);
  machine.addClockListener(&esc);
  PlayFile(0, false, true, false);
  // The machine was given a pointer to a local object, so the listener has to be removed before
  // that object goes out of scope.
  machine.removeClockListener(&esc);
  EXPECT_GE(player.lastTotal, 5);
  EXPECT_LE(player.lastTotal, 7);
  EXPECT_EQ(player.lastKey, 27);
  EXPECT_EQ(HostFile("FRAME.MGM"), file);
  // Row 210 belongs to the last of the 20 dashes, which the stopped play never reached.
  EXPECT_EQ(Pixel(110, 20 + 10 * 19), 0);
}

TEST_F(Player, KeysWaitingBeforeThePlayAreDiscarded) {
  WriteFiveDashes();
  machine.bios().stuffKeyWord(kEscWord);
  player.lastKey = 27;  // an Esc from earlier does not end the play either
  PlayFile();
  EXPECT_EQ(player.lastTotal, 5);
}

TEST_F(Player, PacedPlayWaitsTheDelayBeforeEveryDrawingRecord) {
  WriteFrame([] {
    writeRecDelay(200);
    writeRecColor(3);
    for (int i = 0; i < 4; ++i) WriteDash(100, static_cast<std::int16_t>(20 + 10 * i));
  });
  std::uint64_t start = machine.nowUs();
  PlayFile(0, false, true, false);
  // Four dashes at 200 ms make 800 ms. The upper bound is five waits, so the test fails if the
  // colour record were delayed too.
  EXPECT_GE(machine.nowUs() - start, 800'000u);
  EXPECT_LT(machine.nowUs() - start, 1'000'000u);
  start = machine.nowUs();
  // The same frame played without pacing ignores the recorded delay.
  PlayFile();
  EXPECT_LT(machine.nowUs() - start, 200'000u);
}

TEST_F(Player, PauseModeWaitsForTheUserUnderTheFilmStrip) {
  WriteFrame([] {
    writeRecPauseMode(1);
    WriteDash(100, 20);
  });
  // The space bar arrives after 3 seconds: scan code 0x39, character 0x20. The play has to end
  // soon after it, well before waitForUser would give up by itself.
  KeyAt key(machine, machine.nowUs() + 3'000'000, 0x3920);
  machine.addClockListener(&key);
  const std::uint64_t start = machine.nowUs();
  PlayFile(0, false, true, true);
  machine.removeClockListener(&key);
  EXPECT_GE(machine.nowUs() - start, 3'000'000u);
  EXPECT_LT(machine.nowUs() - start, 4'000'000u);
  EXPECT_EQ(player.lastKey, ' ');
  EXPECT_EQ(Pixel(300, 330), 15);                 // the strip's separator
  EXPECT_EQ(CountPixels(100, 339, 140, 347), 0);  // the pause word is gone again
}

TEST_F(Player, WaitForUserGivesUpAfterFortySeconds) {
  const std::uint64_t start = machine.nowUs();
  waitForUser();
  // The time is the simulated machine's, with one second of tolerance on either side of forty.
  EXPECT_GE(machine.nowUs() - start, 39'000'000u);
  EXPECT_LE(machine.nowUs() - start, 41'000'000u);
}

TEST_F(Player, WaitForUserReadsAnExtendedKeysScanCode) {
  // The character byte is 0 for an extended key, so lastKey takes the high byte, 0x48.
  KeyAt key(machine, machine.nowUs() + 500'000, 0x4800);
  machine.addClockListener(&key);
  waitForUser();
  machine.removeClockListener(&key);
  EXPECT_EQ(player.lastKey, 0x48);
}

TEST_F(Player, StateRecordsSetTheDrawingState) {
  statusBar.editorVisible = false;  // the swatches would leave their own user fill pattern
  WriteFrame([] {
    writeRecFillPattern(12);
    writeRecColor(6);
    writeRecLineStyle(3, 3);
    writeRecBrushWidth(5);
    writeRecSectors(16);
    writeRecTextSize(8.0);
    writeRecDelay(40);
    // The values outside the tables come after valid ones, so 12 and 3 remain only if these are
    // ignored; coming first, they would be overwritten and prove nothing.
    writeRecFillPattern(99);  // outside the table: ignored
    writeRecLineStyle(0, 1);  // likewise
    writeRecBackground(0);
  });
  // Sets palette entry 0 to something else, so the last check shows that the play changes it.
  SetPalette(0, 0);
  PlayFile();
  EXPECT_EQ(player.fillPatternIndex, 12);
  EXPECT_EQ(player.lineStyleIndex, 3);
  EXPECT_EQ(player.brushWidth, 5);
  EXPECT_EQ(player.sectors, 16);
  EXPECT_DOUBLE_EQ(player.textSize, 8.0);
  EXPECT_EQ(player.delayMs, 40);
  EXPECT_EQ(GetColor(), 6);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.pattern, 0xFF88);
  EXPECT_EQ(line.thickness, 3);
  FillPatternType pattern;
  GetFillPattern(pattern);
  EXPECT_EQ(pattern, fillPatterns[12]);
  EXPECT_EQ(machine.ega().paletteEntry(0), 24);
}

// A thickness the graphics library refuses leaves the line style before in force, and the
// index and its marker with it.
TEST_F(Player, ARefusedLineThicknessLeavesTheStyleAndItsMarkerAsTheyWere) {
  statusBar.editorVisible = true;
  WriteFrame([] {
    writeRecLineStyle(2, 3);
    writeRecLineStyle(4, 2);  // thickness 2: refused
  });
  PlayFile();
  EXPECT_EQ(player.lineStyleIndex, 2);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.pattern, linePatterns[2]);
  EXPECT_EQ(line.thickness, 3);
  // The marker for sample i sits at row 6 * i + 289: 301 for sample 2 and 313 for sample 4.
  EXPECT_EQ(Pixel(600, 6 * 2 + 289), 8);  // the marker's tip at sample 2, not at 4
  EXPECT_NE(Pixel(600, 6 * 4 + 289), 8);
}

class SkippedRecords : public Player {
 protected:
  void SetUp() override {
    Player::SetUp();
    // Replaces the error box with a counter, so a test can count the messages and nothing has to
    // be dismissed. The counter is static because the lambda captures nothing, and it is set to 0
    // here since a static value outlives each test.
    frameSeams.errorBox = [](std::string_view) { ++errorBoxes; };
    errorBoxes = 0;
  }
  static inline int errorBoxes = 0;
};

TEST_F(SkippedRecords, RasterRecordsConsumeTheirOperandsAndCount) {
  struct Case {
    const char* what;
    std::function<void()> write;
    bool mapView;
    int errorBoxes;
  } cases[] = {
      {"a drag whose corner lies on the border",
       [] {
         const std::int16_t path[] = {200, 100, 300, 100};
         writeRecDragBlock(CopyPut, 65, 40, 100, 80, path);  // x 65 maps to 0
       },
       false, 0},
      {"a block move too large for one image", [] { writeRecMoveBlock(66, 12, 638, 284, 70, 20); },
       false, 1},
      {"a drag too large for one image",
       [] {
         const std::int16_t path[] = {100, 100};
         writeRecDragBlock(XORPut, 66, 12, 638, 284, path);
       },
       false, 1},
      {"a flood fill in the map view", [] { writeRecFloodFill(300, 200, 15); }, true, 0},
      {"a rotation in the map view",
       [] { writeRecRotateBlock(100, 100, 200, 150, 150, 125, 45.0); }, true, 0},
      {"a picture reference", [] { writeRecPictureRef(10, 10, "CAR.PCX"); }, false, 0},
      {"a quad off the screen",
       [] {
         writeRecFillQuad({-900, -900, -800, -900, -800, -800, -900, -800});
       },
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errorBoxes = 0;
    WriteFrame([&] {
      WriteDash(100, 200);
      c.write();
      // If the record in between consumed too many or too few operand bytes, this colour and the
      // dash after it would be misread.
      writeRecColor(12);
      WriteDash(100, 250);
    });
    // Set after writing and cleared right after the play, so the map view applies to this one
    // play.
    statusBar.mapView = c.mapView;
    PlayFile();
    statusBar.mapView = false;
    // The skipped record counts as a drawing record like the two dashes, so undo can remove it.
    EXPECT_EQ(player.lastTotal, 3);
    EXPECT_EQ(errorBoxes, c.errorBoxes);
    EXPECT_EQ(Pixel(110, 250), 12);
    // Two dashes of 21 pixels each.
    EXPECT_EQ(CountPixels(65, 11, 639, 285), 42);  // the two dashes and nothing else
  }
  // The reference was played in the case before the last, so its name also survives a play that
  // has no picture.
  EXPECT_EQ(player.pictureName.view(), "CAR.PCX");
}

TEST_F(SkippedRecords, BlockMovedAndDraggedOnTheScreen) {
  WriteFrame([] {
    const std::int16_t square[] = {100, 100, 110, 100, 110, 110, 100, 110};
    writeRecColor(5);
    writeRecFillQuad(square);
    // The block's top left corner goes to (300, 98), a shift of 202, so (105, 105) lands on (307,
    // 105). The drag then moves the corner from (298, 98) to (400, 200), which puts the square at
    // 404 to 414 across and 202 to 212 down.
    writeRecMoveBlock(98, 98, 112, 112, 300, 98);
    const std::int16_t path[] = {400, 200};
    writeRecDragBlock(CopyPut, 298, 98, 312, 112, path);
  });
  PlayFile();
  EXPECT_EQ(Pixel(105, 105), 0);  // moved away
  EXPECT_EQ(Pixel(307, 105), 5);
  EXPECT_EQ(Pixel(407, 207), 5);  // dragged to its end
  EXPECT_EQ(player.lastTotal, 3);
  EXPECT_EQ(errorBoxes, 0);
}

struct DamagedCase {
  const char* what;
  std::function<void()> write;
  // The expected total includes the damaged record itself when its tag is a drawing record: a dash
  // and an object cut short make 2. An odd byte, a font or an unknown word adds nothing.
  std::uint16_t drawn;
};

TEST_F(Player, DamagedFramesPlayToTheirEnd) {
  const DamagedCase cases[] = {
      {"a record cut short",
       [] {
         WriteDash(100, 20);
         writeInt16(static_cast<std::int16_t>(RecObject3D));
         writeInt16(3);
         writeInt16(0x1234);
       },
       2},
      {"an odd byte at the end",
       [] {
         WriteDash(100, 20);
         writeFrame("\xF7", 1);
       },
       1},
      {"a point count above 400",
       [] {
         writeInt16(static_cast<std::int16_t>(RecObject3D));
         writeInt16(401);
         // The body has the full length that 401 points call for, so the dash behind it is found
         // again: the refused object and the dash make 2.
         const std::vector<std::uint8_t> body(
             static_cast<std::size_t>(edgeBitmapSize(401) + 6 * 401), 0xFF);
         writeFrame(body.data(), static_cast<std::uint32_t>(body.size()));
         WriteDash(100, 20);
       },
       2},
      {"a negative point count",
       [] {
         writeInt16(static_cast<std::int16_t>(RecObject3D));
         writeInt16(-32768);
         WriteDash(100, 20);
       },
       1},
      {"a transform on an empty index",
       [] {
         Transform3D t;
         t.objectNumber = 1;
         t.steps = 10;
         writeRecTransform3D(t);
       },
       1},
      {"a drag path without its end",
       [] {
         writeInt16(static_cast<std::int16_t>(RecDragBlock));
         // The four corners are followed by one full point and half of another, and then the file
         // ends without the end word.
         for (int w : {0, 100, 100, 120, 120, 200, 200, 210})
           writeInt16(static_cast<std::int16_t>(w));
       },
       1},
      {"a skipped drag path without its end",
       [] {
         writeInt16(static_cast<std::int16_t>(RecDragBlock));
         // This block starts at x = -100, so the drag is skipped; its path must still be read to
         // the end of the file without looping.
         for (int w : {0, -100, 100, 120, 120, 200, 200}) writeInt16(static_cast<std::int16_t>(w));
       },
       1},
      {"a font name longer than its variable",
       [] {
         writeRecFont(std::string(200, 'F'));
         WriteDash(100, 20);
       },
       1},
      {"name block counts past the end",
       [] {
         writeRecFunctionWindow({1.0, 0, 0, 0});
         writeShortString("MorvelID");
         writeInt16(32000);
         writeInt16(-2);
       },
       1},
      {"unknown words",
       [] {
         for (int w : {0, 1, 0x7D00, 0x8291, -1}) writeInt16(static_cast<std::int16_t>(w));
         WriteDash(100, 20);
       },
       1},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFrame(c.write);
    PlayFile();
    EXPECT_EQ(player.lastTotal, c.drawn);
    // However the play ended, the work area must not be left switched on.
    EXPECT_FALSE(workArea.workAreaActive);
  }
}

TEST_F(Player, FontNameLongerThanItsVariableIsCut) {
  WriteFrame([] { writeRecFont(std::string(200, 'F')); }, "C:\\FRAME.MGM");
  PlayFile(0, false, false, false, "C:\\FRAME.MGM");
  EXPECT_EQ(player.currentFontFile.view(), "C:\\" + std::string(61, 'F'));
}

TEST_F(Player, ShortHeaderKeepsTheViewItCouldNotRead) {
  // The file holds just two words, 3 and 5. The origin's x is read from the second, while y finds
  // no bytes and keeps the 9 set below.
  WriteHostFile("FRAME.MGM", {3, 0, 5, 0});
  view.originY = 9;
  PlayFile();
  EXPECT_EQ(view.originX, 5);
  EXPECT_EQ(view.originY, 9);
  EXPECT_EQ(player.lastTotal, 0);
}

TEST_F(Player, CharactersAreDrawnInTheLoadedFont) {
  WriteFrame([] {
    writeRecColor(14);
    writeRecChar('H', 200, 100);
  });
  PlayFile();
  // The character stands on row 100, so its pixels are looked for above that row. The count is
  // loose, as the exact shape depends on the font.
  EXPECT_GT(CountPixels(200, 70, 240, 100, 14), 10);
  EXPECT_EQ(player.lastTotal, 1);
}

TEST_F(Player, EditorPaletteIsRefreshedOnlyWhileTheEditorIsShown) {
  WriteFiveDashes();
  // Hidden, the editor must leave everything from row 286 down blank; the same frame is then
  // played with it shown for comparison.
  statusBar.editorVisible = false;
  PlayFile();
  EXPECT_EQ(CountPixels(0, 286, 639, 349), 0);
  statusBar.editorVisible = true;
  PlayFile();
  EXPECT_GT(CountPixels(70, 289, 95, 303, 12), 0);  // the current pattern's red frame
  EXPECT_EQ(Pixel(600, 295), 8);                    // the line-style marker at sample 1
}

}  // namespace
