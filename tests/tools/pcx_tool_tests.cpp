// The picture tool: its writer read back by the program's reader, the staged slide
// 250gto.pcx as the build drew it, and the slide shown at its place on the editor screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "car_picture.h"
#include "editor/editor_screen.h"
#include "editor/menu_mockups.h"
#include "fonts/font_math.h"
#include "fonts/text_settings.h"
#include "frame/model/editor_records.h"
#include "graph/graph.h"
#include "media/media_fixture.h"
#include "media/pcx_picture.h"
#include "media/slide_show.h"
#include "media/sub_menu.h"
#include "pcx_writer.h"
#include "support/run_program.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Word(const std::vector<std::uint8_t>& bytes, int at) {
  return bytes[static_cast<std::size_t>(at)] | bytes[static_cast<std::size_t>(at + 1)] << 8;
}

class PcxTool : public MediaScreenTest {
 protected:
  // The colours of the rectangle at (x, y) of page 0, row by row.
  IndexedPicture Grab(int x, int y, int width, int height) {
    IndexedPicture p{width, height, {}};
    for (int c : Region(x, y, x + width - 1, y + height - 1))
      p.colours.push_back(static_cast<std::uint8_t>(c));
    return p;
  }
  IndexedPicture CarAsDrawn() {
    ClearDevice();
    drawCarPicture(0, 0);
    return Grab(0, 0, kCarPictureWidth, kCarPictureHeight);
  }
  void CopyStagedSlide() { WriteHostFile("250gto.pcx", ReadFile(StageDir() + "/250gto.pcx")); }
};

TEST_F(PcxTool, WrittenPicturesReadBackPixelForPixel) {
  std::uint32_t noise = 7;
  for (int width : {1, 8, 13, 250}) {
    SCOPED_TRACE(width);
    IndexedPicture p{width, 9, {}};
    for (int i = 0; i < width * 9; ++i) {
      noise = noise * 1103515245u + 12345u;
      // Long runs and single bytes with both top bits set.
      p.colours.push_back(static_cast<std::uint8_t>(i % 40 < 20 ? 15 : (noise >> 16) % 16));
    }
    const std::vector<std::uint8_t> file = encodePcx16(p);
    EXPECT_EQ(Word(file, 66) % 2, 0);  // bytes per line
    WriteHostFile("pic.pcx", file);
    ClearDevice();
    EXPECT_EQ(drawPcx("pic.pcx", 3, 4, false), kPcxOk);
    EXPECT_EQ(Grab(3, 4, width, 9).colours, p.colours);
  }
}

TEST_F(PcxTool, TheStagedSlideIsThe16ColourCar) {
  const std::vector<std::uint8_t> file = ReadFile(StageDir() + "/250gto.pcx");
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(file[0], 10);  // maker
  EXPECT_EQ(file[2], 1);   // run-length encoded
  EXPECT_EQ(file[3], 1);   // bit per pixel
  EXPECT_EQ(file[65], 4);  // planes
  EXPECT_EQ(Word(file, 66), 32);
  EXPECT_EQ(Word(file, 4), 0);
  EXPECT_EQ(Word(file, 8), 249);
  EXPECT_EQ(Word(file, 10), 99);
  EXPECT_EQ(file[16 + 3 * 4], 170);  // palette entry 4 is the EGA's red
  CopyStagedSlide();
  PcxInfo info;
  EXPECT_EQ(readPcxInfo("250gto.pcx", info), kPcxOk);
  EXPECT_EQ(info.kind, kPcx16Colours);
  const IndexedPicture drawn = CarAsDrawn();
  ClearDevice();
  EXPECT_EQ(drawPcx("250gto.pcx", 0, 0, false), kPcxOk);
  EXPECT_EQ(Grab(0, 0, kCarPictureWidth, kCarPictureHeight).colours, drawn.colours);
}

// A red body across most of the width, glass above it, two wheels with light rims and
// dark hubs, a yellow headlight at the front, a road below and the sky in colour 0.
TEST_F(PcxTool, TheCarHasItsParts) {
  const IndexedPicture car = CarAsDrawn();
  auto at = [&car](int x, int y) {
    return car.colours[static_cast<std::size_t>(y * car.width + x)];
  };
  std::map<int, int> count;
  for (std::uint8_t c : car.colours) ++count[c];
  EXPECT_GT(count[4], 250 * 100 / 6);
  EXPECT_GT(count[11], 300);
  EXPECT_GT(count[14], 10);
  int red = 0;
  for (int x = 0; x < 250; ++x) red += at(x, 57) == 4;
  EXPECT_GT(red, 180);
  for (int cx : {56, 194}) {
    EXPECT_EQ(at(cx, 77), 8) << cx;
    EXPECT_EQ(at(cx + 8, 77), 7) << cx;
    EXPECT_EQ(at(cx + 16, 77), 8) << cx;
  }
  EXPECT_EQ(at(239, 64), 14);
  EXPECT_EQ(at(5, 98), 7);
  EXPECT_EQ(at(125, 5), 0);
  EXPECT_EQ(at(120, 44), 11);
}

TEST_F(PcxTool, CommandLine) {
  const std::string tool = StageDir() + "/quintor-pcx";
  const std::string dir = hostDir.string();
  EXPECT_EQ(RunProgram(tool, {"car", dir + "/car.pcx", dir + "/car.png"}, dir).exitCode, 0);
  EXPECT_EQ(ReadFile(dir + "/car.pcx"), ReadFile(StageDir() + "/250gto.pcx"));
  EXPECT_GT(std::filesystem::file_size(dir + "/car.png"), 1000u);
  EXPECT_EQ(RunProgram(tool, {"render", dir + "/car.pcx", dir + "/back.png"}, dir).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/back.png"));
  EXPECT_EQ(RunProgram(tool, {"render", dir + "/none.pcx", dir + "/x.png"}, dir).exitCode, 1);
  EXPECT_EQ(RunProgram(tool, {"paint"}, dir).exitCode, 2);
  EXPECT_EQ(RunProgram(tool, {"car", "/nonexistent/dir/car.pcx"}, dir).exitCode, 1);
}

// The picture of the slide scene at its end: the editor screen, the slide at (140, 70)
// and the pointer on its corner.
TEST_F(PcxTool, TheSlideAtItsPlaceOnTheEditorScreen) {
  CopyStagedSlide();
  CreateEditorRecords();
  initFontTables();
  resetText();
  SetPalette(0, 24);
  drawEditorScreen();
  EXPECT_EQ(showSlide("250gto.pcx"), kPcxOk);
  const IndexedPicture shown = Grab(140 + 12, 70 + 17, 250 - 12, 100 - 17);  // beside the pointer
  HideDemoPointer(pointer.pointerX, pointer.pointerY, 0);
  const IndexedPicture car = CarAsDrawn();
  std::vector<std::uint8_t> expected;
  for (int y = 17; y < 100; ++y)
    for (int x = 12; x < 250; ++x)
      expected.push_back(car.colours[static_cast<std::size_t>(y * 250 + x)]);
  EXPECT_EQ(shown.colours, expected);
  ClearDevice();
  drawEditorScreen();
  showSlide("250gto.pcx");
  Shot("car_slide");
}

}  // namespace
