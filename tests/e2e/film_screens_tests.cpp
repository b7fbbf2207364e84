// The film composer's text screen as the real program shows it, run headless: pictures
// taken when scenes 23, 24 and 25 start are compared cell by cell with text screens laid
// out here from the composer's rows, drawn with the text font in the composer's colours.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ega/ega.h"
#include "ega/frame.h"
#include "ega/text_screen.h"
#include "platform/host/test_images.h"
#include "support/run_program.h"
#include "types/cp866.h"

namespace fs = std::filesystem;

namespace {

// A text screen built cell by cell and its picture in the composer's palette: the default
// one with the entries 1, 3 and 14 at EGA colours 10h, 0Eh and 37h, blink off.
class ExpectedScreen {
 public:
  ExpectedScreen() {
    text_.blinkEnabled = false;
    text_.cursorHidden = true;
    text_.clear(0x3F);
  }
  void Put(int column, int row, std::string_view s, std::uint8_t attr) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      text_.charAt(column - 1 + static_cast<int>(i), row - 1) = static_cast<std::uint8_t>(s[i]);
      text_.attrAt(column - 1 + static_cast<int>(i), row - 1) = attr;
    }
  }
  // The attribute of columns first..last of row, their characters kept.
  void Paint(int row, int first, int last, std::uint8_t attr) {
    for (int c = first; c <= last; ++c) text_.attrAt(c - 1, row - 1) = attr;
  }
  std::uint32_t Rgb(int x, int y) const { return rgb_[frame_.index[y * Frame::kWidth + x]]; }
  void Compose() {
    text_.compose(frame_, true);
    std::array<std::uint8_t, 16> palette = Ega::kDefaultPalette;
    palette[1] = 0x10;
    palette[3] = 0x0E;
    palette[14] = 0x37;
    for (int i = 0; i < 16; ++i) rgb_[i] = egaColorToRgb(palette[i]);
  }

 private:
  TextScreen text_;
  Frame frame_;
  std::array<std::uint32_t, 16> rgb_{};
};

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The composer screen with "Фильм" selected on the bar and no pull-down open: the bar, the
// title bar, the frame list, the status row with the directory C:\ (and the film's name
// once named), the help line of "Фильм".
ExpectedScreen ComposerScreen(bool filmNamed, bool framesListed) {
  ExpectedScreen s;
  s.Put(1, 1, Blanks(80), 0x1B);
  s.Put(4, 1, " " + std::string("Фильм"_cp) + " ", 0x5A);
  s.Put(25, 1, "Компоновщик фильма"_cp, 0x1B);
  s.Put(58, 1, "Дизайнер кадров"_cp, 0x1B);
  s.Paint(1, 25, 25, 0x1F);
  s.Paint(1, 58, 58, 0x1F);
  s.Put(1, 2, std::string("Кадры"_cp) + Blanks(75), 0x20);
  if (framesListed) {
    s.Put(1, 3, "kadr1", 0x3E);
    s.Put(1, 4, "noname", 0x3E);
  }
  s.Put(1, 24, Blanks(57), 0x2A);
  s.Put(40, 24, "Текущий каталог: "_cp, 0x2A);
  s.Put(58, 24, "C:\\" + Blanks(20), 0x20);
  if (filmNamed) s.Put(2, 24, std::string("Фильм: "_cp) + "C:\\film1.glb" + Blanks(10), 0x20);
  s.Put(1, 25, " " + std::string("Работа с фильмами"_cp) + Blanks(62), 0x17);
  s.Compose();
  return s;
}

// The cells (column, row) whose 8 x 14 pixels differ between the picture and the screen.
std::vector<std::string> DifferentCells(const RgbImage& picture, const ExpectedScreen& screen) {
  std::vector<std::string> cells;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      bool same = true;
      for (int y = (row - 1) * 14; same && y < row * 14; ++y)
        for (int x = (column - 1) * 8; same && x < column * 8; ++x)
          same = picture.at(x, y) == screen.Rgb(x, y);
      if (!same) cells.push_back("(" + std::to_string(column) + ", " + std::to_string(row) + ")");
    }
  return cells;
}

class FilmScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("film-screens");
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"quintor.win", "LITT.CHR", "TRIP.CHR", "250gto.pcx"})
      fs::copy_file(StageDir() + "/" + name, dir + "/" + name);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

// Scene 22 leaves the composer screen with its menu and directory; scene 23 adds the film's
// name; scene 24 comes back from the film with the frame list and the status row redrawn.
TEST_F(FilmScreensTest, TheComposerScreenWhenScenesTwentyThreeToTwentyFiveStart) {
  const ProgramRun run =
      RunProgram(StageDir() + "/quintor",
                 {"--headless", "--screenshot=scene:23:" + dir + "/23.png",
                  "--screenshot=scene:24:" + dir + "/24.png",
                  "--screenshot=scene:25:" + dir + "/25.png", "--press=Esc@scene:25+0.5"},
                 dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  struct Shot {
    const char* file;
    bool filmNamed, framesListed;
  };
  for (const Shot& shot :
       {Shot{"23.png", false, false}, Shot{"24.png", true, false}, Shot{"25.png", true, true}}) {
    SCOPED_TRACE(shot.file);
    RgbImage picture;
    ASSERT_TRUE(ReadPng(dir + "/" + shot.file, picture));
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 350);
    const std::vector<std::string> cells =
        DifferentCells(picture, ComposerScreen(shot.filmNamed, shot.framesListed));
    std::string list;
    for (std::size_t i = 0; i < cells.size() && i < 12; ++i) list += cells[i] + " ";
    EXPECT_TRUE(cells.empty()) << cells.size() << " cells differ: " << list;
  }
}

}  // namespace
