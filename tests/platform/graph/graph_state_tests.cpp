// Modes, results, pages, viewport and palette of the graphics library.

#include <string>

#include "bios/bios.h"
#include "graph_fixture.h"

namespace {

// One call of InitGraph: what goes in, whether a display is present, and what must come back.
struct InitCase {
  int driver, mode;
  bool display;
  int expectedResult;
  int expectedDriver;  // what InitGraph leaves in the driver variable
};

// Starts without InitGraph having been called. The library's state outlives a single test, so it
// is reset on both sides; TearDown runs before the members are destroyed, so the machine still
// exists at that point.
class GraphInitTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGraph(); }
  void TearDown() override { ResetGraph(); }
  Machine machine;
};

TEST_F(GraphInitTest, DriversAndModes) {
  // On failure the driver variable receives the error code itself, which is why the last two
  // columns agree in the failing rows. With Detect it receives the driver that was found.
  const InitCase cases[] = {
      {EGA, EGAHi, true, grOk, EGA},
      {Detect, 0, true, grOk, EGA},
      {EGA, EGALo, true, grInvalidMode, grInvalidMode},
      {9, 2, true, grNotDetected, grNotDetected},    // VGA hardware is not there
      {1, 0, true, grFileNotFound, grFileNotFound},  // no driver file for the CGA
      {42, 0, true, grInvalidDriver, grInvalidDriver},
      {EGA, EGAHi, false, grNotDetected, grNotDetected},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode) +
                 (c.display ? " with display" : " without display"));
    ResetGraph();
    // A successful row leaves the card in graphics mode. Going back to text mode lets the next row
    // show whether a failed InitGraph leaves the screen alone.
    machine.bios().setVideoMode(0x03);
    machine.setDisplayAvailable(c.display);
    std::int16_t driver = static_cast<std::int16_t>(c.driver),
                 mode = static_cast<std::int16_t>(c.mode);
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), c.expectedResult);
    // Reading the result resets it, so the first read has to be the one that checks the error.
    EXPECT_EQ(GraphResult(), grOk) << "GraphResult clears the error";
    EXPECT_EQ(driver, c.expectedDriver);
    const auto expectedMode =
        c.expectedResult == grOk ? Ega::Mode::Graphics640x350 : Ega::Mode::Text80x25;
    EXPECT_EQ(machine.ega().mode(), expectedMode);
    if (c.expectedResult == grOk) {
      // InitGraph writes the mode too: the Detect row passes 0 and must get EGAHi back.
      EXPECT_EQ(mode, EGAHi);
    }
  }
}

TEST_F(GraphInitTest, DrawingBeforeInitGraphReportsNoInitGraph) {
  // Drawing too early is recorded as an error for GraphResult and must not switch the video mode.
  Bar(0, 0, 10, 10);
  EXPECT_EQ(GraphResult(), grNoInitGraph);
  EXPECT_EQ(machine.ega().mode(), Ega::Mode::Text80x25);
}

TEST_F(GraphInitTest, RegisterBGIdriverAcceptsOnlyTheLinkedDriver) {
  EXPECT_GE(RegisterBGIdriver(&EgaVgaDriver), 0);
  EXPECT_EQ(GraphResult(), grOk);
  const GraphDriverImage damaged{"not a driver"};
  EXPECT_EQ(RegisterBGIdriver(&damaged), grInvalidDriver);
  EXPECT_EQ(RegisterBGIdriver(nullptr), grInvalidDriver);
  // The error is returned directly and also kept for GraphResult.
  EXPECT_EQ(GraphResult(), grInvalidDriver);
}

TEST(GraphErrorMsgTest, PublishedTexts) {
  const std::pair<int, const char*> cases[] = {
      {grOk, "No error"},
      {grNoInitGraph, "Graphics not installed (use InitGraph)"},
      {grNotDetected, "Graphics hardware not detected"},
      {grFileNotFound, "Device driver file not found"},
      {grInvalidDriver, "Invalid device driver file"},
      {grNoLoadMem, "Not enough memory to load driver"},
      {grNoScanMem, "Out of memory in scan fill"},
      {grNoFloodMem, "Out of memory in flood fill"},
      {grFontNotFound, "Font file not found"},
      {grNoFontMem, "Not enough memory to load font"},
      {grInvalidMode, "Invalid graphics mode for selected driver"},
      {grError, "Graphics error"},
      {grIOerror, "Graphics I/O error"},
      {grInvalidFont, "Invalid font file"},
      {grInvalidFontNum, "Invalid font number"},
      {grInvalidDeviceNum, "Invalid device number"},
  };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(GraphErrorMsg(code), text);
  }
  // A code without a text of its own is put into the message as a number.
  EXPECT_EQ(GraphErrorMsg(-99), "Graphics error #-99");
}

using GraphStateTest = GraphTest;

TEST_F(GraphStateTest, TextModeAndBack) {
  SetColor(3);
  RestoreCrtMode();
  EXPECT_EQ(machine.ega().mode(), Ega::Mode::Text80x25);
  // RestoreCrtMode leaves the library initialised, so drawing is ignored without an error. After
  // CloseGraph further down, the same kind of call reports grNoInitGraph.
  Bar(0, 0, 100, 100);  // nothing to draw on in text mode
  EXPECT_EQ(GraphResult(), grOk);
  SetGraphMode(EGAHi);
  EXPECT_EQ(machine.ega().mode(), Ega::Mode::Graphics640x350);
  EXPECT_EQ(GetColor(), 15) << "SetGraphMode restores the defaults";
  // Both edges are included: 0 to 100 is 101 columns and 101 rows.
  EXPECT_EQ(count(0, 0, 100, 100, 0), 101 * 101) << "the screen was cleared";
  SetGraphMode(EGALo);
  EXPECT_EQ(GraphResult(), grInvalidMode);
  CloseGraph();
  EXPECT_EQ(machine.ega().mode(), Ega::Mode::Text80x25);
  PutPixel(1, 1, 1);
  EXPECT_EQ(GraphResult(), grNoInitGraph);
}

TEST_F(GraphStateTest, DrawingPageAndVisiblePageAreIndependent) {
  SetActivePage(1);
  SetFillStyle(SolidFill, 5);
  Bar(10, 10, 20, 20);
  EXPECT_EQ(pixel(15, 15, 1), 5);
  EXPECT_EQ(pixel(15, 15, 0), 0);
  EXPECT_EQ(machine.ega().visiblePage(), 0);
  SetVisualPage(1);
  EXPECT_EQ(machine.ega().visiblePage(), 1);
  SetActivePage(0);
  // Drawing goes to page 0 while page 1 stays visible, the reverse of the situation above.
  Bar(30, 30, 40, 40);
  EXPECT_EQ(pixel(35, 35, 0), 5);
  EXPECT_EQ(pixel(35, 35, 1), 0);
  EXPECT_EQ(machine.ega().visiblePage(), 1);
  // The pages are 0 and 1, so 2 is the first number refused.
  SetActivePage(2);
  EXPECT_EQ(GraphResult(), grError);
}

TEST_F(GraphStateTest, ViewportSettings) {
  SetViewPort(10, 20, 110, 220, ClipOff);
  ViewPortType v{};
  GetViewSettings(v);
  EXPECT_EQ(v.x1, 10);
  EXPECT_EQ(v.y1, 20);
  EXPECT_EQ(v.x2, 110);
  EXPECT_EQ(v.y2, 220);
  EXPECT_FALSE(v.clip);
  EXPECT_EQ(GetX(), 0);
  // One fault per row: a negative edge, one pixel past column 639, one past row 349, and the
  // corners swapped in x and then in y.
  const int bad[][4] = {
      {-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 350}, {20, 0, 10, 10}, {0, 20, 10, 10}};
  for (const auto& b : bad) {
    SCOPED_TRACE(std::to_string(b[0]) + "," + std::to_string(b[1]) + "-" + std::to_string(b[2]) +
                 "," + std::to_string(b[3]));
    SetViewPort(b[0], b[1], b[2], b[3], ClipOn);
    // This read also clears the error, so each row has to raise its own.
    EXPECT_EQ(GraphResult(), grError);
    GetViewSettings(v);
    EXPECT_EQ(v.x1, 10) << "a bad viewport leaves the old one";
  }
  // The limits are those of the screen, although the viewport in force is only 101 pixels wide.
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 349);
  EXPECT_EQ(GetMaxColor(), 15);
}

TEST_F(GraphStateTest, PaletteAndBackground) {
  SetPalette(3, 42);
  EXPECT_EQ(machine.ega().paletteEntry(3), 42);
  // Entries run from 0 to 15, so 16 is the first one refused.
  SetPalette(16, 1);
  EXPECT_EQ(GraphResult(), grError);

  PaletteType p{};
  p.size = 16;
  // Entry i gets 63 - i, so entry 6 becomes 57. Entry 5 gets -1 and must keep its earlier value.
  for (int i = 0; i < 16; ++i) p.colors[i] = static_cast<std::int8_t>(i == 5 ? -1 : 63 - i);
  SetAllPalette(p);
  EXPECT_EQ(machine.ega().paletteEntry(0), 63);
  EXPECT_EQ(machine.ega().paletteEntry(5), 5) << "-1 leaves the entry as it was";
  PaletteType read{};
  GetPalette(read);
  // The library's copy must hold the 5 that was kept, not the -1 that was passed in.
  EXPECT_EQ(read.colors[5], 5);
  EXPECT_EQ(read.colors[6], 57);

  // The background is entry 0 of the card; the library's own entry 0 stays.
  SetPalette(0, 24);
  SetBkColor(1);
  EXPECT_EQ(GetBkColor(), 1);
  // SetBkColor takes a palette index, not a colour value: entry 1 holds 63 - 1 = 62, and that is
  // what reaches the card's entry 0.
  EXPECT_EQ(machine.ega().paletteEntry(0), 62);
  SetBkColor(0);
  // The 24 can come back only because the library kept its own entry 0 while the card showed
  // another colour.
  EXPECT_EQ(machine.ega().paletteEntry(0), 24);

  GraphDefaults();
  PaletteType defaults{};
  GetDefaultPalette(defaults);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(defaults.colors[i], Ega::kDefaultPalette[i]);
    EXPECT_EQ(machine.ega().paletteEntry(i), Ega::kDefaultPalette[i]);
  }
}

TEST_F(GraphStateTest, GraphDefaultsRestoresAttributes) {
  // The attributes are moved away from their defaults first, so that the checks below can tell a
  // reset from a value that was never changed.
  SetColor(4);
  SetWriteMode(XORPut);
  SetLineStyle(UserBitLn, 0x1234, ThickWidth);
  SetFillStyle(HatchFill, 3);
  SetTextStyle(SmallFont, VertDir, 4);
  SetTextJustify(CenterText, BottomText);
  SetViewPort(5, 5, 50, 50, ClipOff);
  MoveTo(7, 8);
  GraphDefaults();
  LineSettingsType line{};
  GetLineSettings(line);
  FillSettingsType fill{};
  GetFillSettings(fill);
  TextSettingsType text{};
  GetTextSettings(text);
  ViewPortType v{};
  GetViewSettings(v);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(line.lineStyle, SolidLn);
  EXPECT_EQ(line.thickness, NormWidth);
  EXPECT_EQ(fill.pattern, SolidFill);
  EXPECT_EQ(fill.color, 15);
  EXPECT_EQ(text.font, DefaultFont);
  EXPECT_EQ(text.direction, HorizDir);
  EXPECT_EQ(text.charSize, 1);
  EXPECT_EQ(text.horiz, LeftText);
  EXPECT_EQ(text.vert, TopText);
  EXPECT_EQ(v.x2, 639);
  EXPECT_TRUE(v.clip);
  EXPECT_EQ(GetX(), 0);
  // CopyPut again: a line drawn twice stays.
  Line(1, 1, 5, 1);
  Line(1, 1, 5, 1);
  EXPECT_EQ(pixel(3, 1), 15);
}

TEST_F(GraphStateTest, AttributeSettersRejectBadValues) {
  // Each bad call is followed by its own read of GraphResult, which also clears the error for the
  // next one.
  SetLineStyle(7, 0, NormWidth);
  EXPECT_EQ(GraphResult(), grError);
  SetLineStyle(SolidLn, 0, 2);
  EXPECT_EQ(GraphResult(), grError);
  SetFillStyle(UserFill, 1);
  EXPECT_EQ(GraphResult(), grError) << "the user pattern is chosen with SetFillPattern";
  // OrPut is a valid name for a put operation, but lines accept CopyPut and XORPut here and refuse
  // this one.
  SetWriteMode(OrPut);
  EXPECT_EQ(GraphResult(), grError);
  SetTextStyle(11, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grInvalidFontNum);
  SetTextJustify(3, TopText);
  EXPECT_EQ(GraphResult(), grError);
  // The second argument is a divisor, so 0 is refused.
  SetUserCharSize(1, 0, 1, 1);
  EXPECT_EQ(GraphResult(), grError);
  LineSettingsType line{};
  GetLineSettings(line);
  // The refused style 7 and thickness 2 must not have been stored, not even in part.
  EXPECT_EQ(line.lineStyle, SolidLn);
  EXPECT_EQ(line.thickness, NormWidth);
}

TEST_F(GraphStateTest, GetPixelAndPutPixelWorkInTheViewport) {
  SetViewPort(100, 50, 200, 150, ClipOn);
  PutPixel(3, 4, 9);
  // The viewport's origin is added: (100 + 3, 50 + 4).
  EXPECT_EQ(pixel(103, 54), 9);
  EXPECT_EQ(GetPixel(3, 4), 9);
  // The viewport is 101 pixels wide, so 100 is the last column inside it.
  PutPixel(101, 0, 9);  // beyond the right edge of the viewport
  EXPECT_EQ(pixel(201, 50), 0);
  // The helper takes screen coordinates: 90 is 10 columns left of the viewport, which GetPixel
  // addresses as -10.
  setPixel(90, 50, 7);
  EXPECT_EQ(GetPixel(-10, 0), 7) << "reading is not clipped";
  // -101 + 100 = -1 lies left of the screen itself, where there is no pixel to read.
  EXPECT_EQ(GetPixel(-101, 0), 0) << "off the screen reads 0";
}

}  // namespace
