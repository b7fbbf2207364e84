// The title screen: its picture, the cubes, and the palette animation with its counter
// that is not reset between showings and that Space cuts short.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bios/bios.h"
#include "demo/pacing.h"
#include "dos/dos_file.h"
#include "ega/ega.h"
#include "engine/title_screen.h"
#include "fonts/font_math.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "scenes/scenes_reset.h"
#include "support/screen_pc.h"
#include "winscript/window_items.h"
#include "winscript/window_script.h"

namespace {

// The EGA values of palette entries 5 and 7..12 each time a published frame shows them changed.
struct PaletteLog : FrameSink {
  explicit PaletteLog(Machine& machine) : m(machine) {}
  void frame(const Frame&, std::uint64_t) override {
    const Ega& ega = m.ega();
    std::array<int, 7> now = {ega.paletteEntry(5)};
    for (int i = 7; i <= 12; ++i) now[static_cast<std::size_t>(i - 6)] = ega.paletteEntry(i);
    if (states.empty() || states.back() != now) states.push_back(now);
  }
  // The palette at every animation step; the title palette itself is left out, as a frame
  // may or may not show it before the first step.
  std::vector<std::array<int, 7>> steps() const {
    std::vector<std::array<int, 7>> result = states;
    if (!result.empty() && result.front() == std::array<int, 7>{13, 2, 18, 22, 57, 11, 27})
      result.erase(result.begin());
    return result;
  }
  std::vector<int> entry5() const {
    std::vector<int> values;
    for (const auto& s : steps()) values.push_back(s[0]);
    return values;
  }
  Machine& m;
  std::vector<std::array<int, 7>> states;
};

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ASSERT_TRUE(StartScreenPc("title", hostDir));
    initFontTables();
    InstallKeyboardHook();
    m.addFrameSink(&log);
  }
  void TearDown() override {
    m.removeFrameSink(&log);
    ResetProgram();
    std::filesystem::remove_all(hostDir);
  }
  // Shows the title and answers how many 150 ms steps its animation took.
  std::uint64_t ShowAndCountSteps() {
    const std::uint64_t start = m.nowUs();
    ShowTitleScreen();
    return (m.nowUs() - start) / 150'000;
  }
  Machine m;
  PaletteLog log{m};
  std::filesystem::path hostDir;
};

// A stroked font file of the characters 32..127, each one stroke up the left edge from the
// baseline to the cap top (7 units) and 6 units wide.
void WriteStemFont(const std::filesystem::path& path) {
  constexpr int first = 32, count = 96, capTop = 7;
  std::vector<std::uint8_t> file(128, 0);
  const std::uint8_t header[16] = {'+', count, 0, 0, first, 0, 0, 0, capTop, 0, 0xFE};
  file.insert(file.end(), header, header + 16);
  for (int i = 0; i < count; ++i) file.insert(file.end(), {0, 0});  // every glyph at offset 0
  file.insert(file.end(), count, 6);
  // Move to (0, 0), draw to (0, 7), end: operation bits in bit 7 of each byte.
  file.insert(file.end(), {0x80, 0x00, 0x80, 0x80 | capTop, 0x00, 0x00});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Entry 5 at every step: up 29, 15, 31, down 15, 29, 13, up again.
std::vector<int> CyclingColours(int steps) {
  constexpr int cycle[6] = {29, 15, 31, 15, 29, 13};
  std::vector<int> values;
  for (int i = 0; i < steps; ++i) values.push_back(cycle[i % 6]);
  return values;
}

TEST_F(TitleTest, FirstShowingAnimatesTwentyOneStepsTheSecondOne) {
  EXPECT_EQ(ShowAndCountSteps(), 21u);
  EXPECT_EQ(pacing.titleCounter, 21);
  EXPECT_EQ(log.entry5(), CyclingColours(21));
  log.states.clear();
  EXPECT_EQ(ShowAndCountSteps(), 1u);
  EXPECT_EQ(pacing.titleCounter, 22);
  EXPECT_EQ(log.entry5(), CyclingColours(1));
}

TEST_F(TitleTest, PhasesSwapTwoPairsOfEntriesInTurn) {
  ShowTitleScreen();
  const std::vector<std::array<int, 7>> steps = log.steps();
  ASSERT_GE(steps.size(), 4u);
  // Entries 7 to 12 start as 2, 18, 22, 57, 11, 27.
  const std::array<std::array<int, 6>, 4> expected = {{
      {18, 2, 22, 11, 57, 27},  // phase 1: 7 and 8, 10 and 11
      {18, 22, 2, 11, 27, 57},  // phase 2: 8 and 9, 11 and 12
      {2, 22, 18, 57, 27, 11},  // phase 3: 7 and 9, 10 and 12
      {22, 2, 18, 27, 57, 11},  // phase 1 again
  }};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    for (std::size_t e = 0; e < 6; ++e)
      EXPECT_EQ(steps[i][e + 1], expected[i][e]) << "entry " << e + 7;
  }
}

TEST_F(TitleTest, SpaceFromTheViewerEndsTheAnimationAfterTheCurrentStep) {
  struct SpaceAt : ClockListener {
    Machine& m;
    std::uint64_t at = 0;
    bool sent = false;
    explicit SpaceAt(Machine& machine) : m(machine) {}
    std::uint64_t nextDeadlineUs() const override { return sent ? UINT64_MAX : at; }
    void timeReached(std::uint64_t now) override {
      if (!sent && now >= at) {
        sent = true;
        m.queueHostEvent({HostEvent::Kind::Key, {0x39, ' '}});
      }
    }
  } space(m);
  // Two empty sections: the title plays the first one after its animation.
  const std::vector<std::uint8_t> script = WriteWindowItems({";", ";"});
  std::ofstream(hostDir / "TITLE.WIN", std::ios::binary)
      .write(reinterpret_cast<const char*>(script.data()),
             static_cast<std::streamsize>(script.size()));
  WindowScriptOpen("title.win");
  space.at = m.nowUs() + 500'000;  // during the fourth step
  m.addClockListener(&space);
  EXPECT_EQ(ShowAndCountSteps(), 4u);
  EXPECT_EQ(pacing.titleCounter, 21);
  EXPECT_EQ(FilePos(windowScript.file), 2);  // the first section's end mark read, no more
  m.removeClockListener(&space);
}

TEST_F(TitleTest, KeysPlacedInTheBufferAreReadOnlyABlankEndsIt) {
  struct Case {
    std::uint16_t keyWord;
    std::uint64_t steps;
  };
  for (const Case& c : {Case{0x3920, 1}, Case{0x2D78, 21}}) {
    SCOPED_TRACE(c.keyWord);
    pacing.titleCounter = 0;
    ASSERT_TRUE(m.bios().stuffKeyWord(c.keyWord));
    EXPECT_EQ(ShowAndCountSteps(), c.steps);
    EXPECT_EQ(m.bios().keysWaiting(), 0);
  }
}

TEST_F(TitleTest, PictureFrameLogoAndCubes) {
  pacing.titleCounter = 20;
  ShowTitleScreen();
  struct Case {
    const char* what;
    int x, y, colour;
  };
  const Case cases[] = {
      {"thick frame, outer column", 0, 200, 1},
      {"thick frame, inner column", 2, 200, 1},
      {"inside the frame", 3, 200, 0},
      {"frame, bottom row", 320, 349, 1},
      {"logo, right wing", 560, 100, 2},
      {"logo, left wing", 330, 100, 2},
      {"outside the logo", 300, 250, 0},
      {"disc behind the cubes", 14, 37, 5},
      {"front sheet of the sample", 425, 165, 9},
      {"back sheet", 505, 75, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetPixel(c.x, c.y), c.colour);
  }
}

// The logo's outline keeps the frame's solid lines three pixels thick: along its level
// edge from (548, 152) to (624, 152), filled above, it covers rows 151 to 153.
TEST_F(TitleTest, TheLogoIsOutlinedWithTheFramesThickLines) {
  pacing.titleCounter = 20;
  ShowTitleScreen();
  struct Case {
    int y, colour;
  };
  for (const Case& c : {Case{150, 2}, Case{152, 2}, Case{153, 2}, Case{154, 0}, Case{155, 0}}) {
    SCOPED_TRACE(c.y);
    for (int x : {580, 600, 615}) EXPECT_EQ(GetPixel(x, c.y), c.colour) << "x " << x;
  }
}

TEST_F(TitleTest, LetteringNeedsItsFontTheRestIsDrawnWithout) {
  for (bool withFont : {false, true}) {
    SCOPED_TRACE(withFont ? "LITT.CHR present" : "LITT.CHR missing");
    if (withFont) WriteStemFont(hostDir / "LITT.CHR");
    pacing.titleCounter = 20;
    ShowTitleScreen();
    // "O M B R I X" 10 times tall from y 120: the first stem at x 39 in colour 4, and one
    // pixel to its left the second pass in colour 3.
    EXPECT_EQ(GetPixel(39, 150), withFont ? 4 : 0);
    EXPECT_EQ(GetPixel(38, 150), withFont ? 3 : 0);
    EXPECT_EQ(GetPixel(40, 150), 0);
    EXPECT_EQ(GetPixel(38, 119), 0);
    // "P E L O R I N" from x 149, y 210.
    EXPECT_EQ(GetPixel(149, 240), withFont ? 4 : 0);
    // The version line is in the built-in font either way, and so is the rest.
    int versionInk = 0;
    for (int x = 280; x < 360; ++x)
      for (int y = 310; y < 320; ++y) versionInk += GetPixel(x, y) == 4;
    EXPECT_GT(versionInk, 20);
    EXPECT_EQ(GetPixel(560, 100), 2);
  }
}

TEST_F(TitleTest, CubeFrontMovesAlongThirtyDegreesWithDepth) {
  struct Case {
    int z, left, top;
  };
  for (const Case& c : {Case{0, 100, 100}, Case{10, 108, 105}, Case{-13, 89, 94}}) {
    SCOPED_TRACE(c.z);
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 639, 349);
    SetColor(4);
    DrawTitleBox(100, 100, c.z, 10, 6, 7, 8);
    EXPECT_EQ(GetPixel(c.left, c.top), 4);          // outline of the front
    EXPECT_EQ(GetPixel(c.left + 5, c.top + 4), 6);  // front: 11 x 9 pixels
    EXPECT_EQ(GetPixel(c.left + 10, c.top + 8), 4);
    EXPECT_EQ(GetPixel(c.left + 7, c.top - 1), 7);   // top: 4 right, 2 up
    EXPECT_EQ(GetPixel(c.left + 12, c.top + 3), 8);  // right side
    EXPECT_EQ(GetPixel(c.left - 1, c.top + 4), 0);
    EXPECT_EQ(GetPixel(c.left + 5, c.top + 9), 0);
  }
}

}  // namespace
