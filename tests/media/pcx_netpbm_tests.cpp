// Pictures written by netpbm's ppmtopcx, where it is installed: a 16-colour picture in four
// planes whose palette lists the EGA colours in another order, and a monochrome one. The
// colour drawn is the palette position, since pictures are drawn in the display's palette.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "media/pcx_picture.h"
#include "media_fixture.h"
#include "pcx_fixture.h"
#include "support/run_program.h"

namespace {

constexpr std::uint32_t kEgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int kBackground = 5;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// A binary PPM of EGA colours.
std::vector<std::uint8_t> Ppm(const TestPicture& p) {
  const std::string head =
      "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
  std::vector<std::uint8_t> bytes(head.begin(), head.end());
  for (std::uint8_t c : p.colours) {
    const std::uint32_t rgb = kEgaRgb[c];
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                  static_cast<std::uint8_t>(rgb)});
  }
  return bytes;
}

class NetpbmPcx : public MediaScreenTest {
 protected:
  void SetUp() override {
    MediaScreenTest::SetUp();
    ppmtopcx = FindProgram("ppmtopcx");
    if (ppmtopcx.empty()) GTEST_SKIP() << "ppmtopcx (netpbm) is not installed";
    SetFillStyle(SolidFill, kBackground);
    Bar(0, 0, 639, 349);
  }
  // Converts the picture with the palette (a PPM of one pixel per entry) and the options.
  std::vector<std::uint8_t> Convert(const TestPicture& p, const TestPicture& palette,
                                    std::vector<std::string> options) {
    WriteHostFile("in.ppm", Ppm(p));
    WriteHostFile("pal.ppm", Ppm(palette));
    options.push_back("-palette=pal.ppm");
    options.push_back("in.ppm");
    const ProgramRun run = RunProgram(ppmtopcx, options, hostDir.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return {run.out.begin(), run.out.end()};
  }
  std::string ppmtopcx;
};

TEST_F(NetpbmPcx, FourPlanesDrawnInTheOrderOfTheirPalette) {
  const TestPicture p =
      MakePicture(37, 9, [](int x, int y) { return (x * 3 + y * 5 + x / 4) % 16; });
  const TestPicture reversed = MakePicture(16, 1, [](int x, int) { return 15 - x; });
  std::vector<std::uint8_t> file = Convert(p, reversed, {"-planes=4", "-xpos=7", "-ypos=3"});
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(file[65], 4);
  WriteHostFile("colours.pcx", file);
  PcxInfo info;
  EXPECT_EQ(readPcxInfo("colours.pcx", info), kPcxOk);
  EXPECT_EQ(info.pictureWidth, 37);
  EXPECT_EQ(info.pictureHeight, 9);
  EXPECT_EQ(info.kind, kPcx16Colours);
  EXPECT_EQ(drawPcx("colours.pcx", 50, 60, false), kPcxOk);
  int background = 640 * 350 - 37 * 9;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      ASSERT_EQ(Pixel(50 + x, 60 + y), 15 - p.at(x, y)) << x << "," << y;
      background += 15 - p.at(x, y) == kBackground;
    }
  }
  EXPECT_EQ(CountPixels(0, 0, 639, 349, kBackground), background);
}

// ppmtopcx writes no padding of its own: the picture is converted 40 pixels wide (5 bytes a
// line) and its header then narrowed to 21 pixels, so that 2 bytes of every line are
// padding, which hold white pixels that must not show.
TEST_F(NetpbmPcx, MonochromeWithItsPaddingDropped) {
  const TestPicture p =
      MakePicture(40, 6, [](int x, int y) { return x >= 21 || (x * y + x) % 3 == 0 ? 15 : 0; });
  const TestPicture blackWhite = MakePicture(2, 1, [](int x, int) { return x * 15; });
  std::vector<std::uint8_t> file = Convert(p, blackWhite, {});
  ASSERT_GT(file.size(), 128u);
  ASSERT_EQ(file[65], 1);
  ASSERT_EQ(file[66], 5);
  file[8] = 20;  // Xmax
  file[9] = 0;
  WriteHostFile("mono.pcx", file);
  PcxInfo info;
  EXPECT_EQ(readPcxInfo("mono.pcx", info), kPcxOk);
  EXPECT_EQ(info.kind, kPcxMonochrome);
  EXPECT_EQ(drawPcx("mono.pcx", 10, 20, false), kPcxOk);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(Pixel(10 + x, 20 + y), p.at(x, y)) << x << "," << y;
  EXPECT_EQ(CountPixels(0, 0, 639, 349, kBackground), 640 * 350 - 21 * 6);
}

}  // namespace
