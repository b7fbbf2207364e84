// The font size scene on its own: the size box of the " Шрифт " dialog counts 2.0, 2.5,
// ... 10.0 while the sample "Aa" grows, on panels painted grey for the while and cyan
// again afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/pointer.h"
#include "editor/menu_mockups.h"
#include "ega/ega.h"
#include "graph/graph.h"
#include "scenes/scene_fixture.h"
#include "scenes/scenes.h"
#include "script/script.h"
#include "script/widget_context.h"
#include "support/run_program.h"
#include "ui/boxes.h"
#include "ui/color_sets.h"

namespace {

// The second dialog is centred: 328 x 230 at (155, 49); its size box lies at (140, 17) of
// the panel, the sample area from (7, 30) to the panel's size less (7, 10).
constexpr int kBoxX = 155 + 140, kBoxY = 49 + 17, kBoxW = 51, kBoxH = 9;
constexpr int kAreaX1 = 155 + 7, kAreaY1 = 49 + 30, kAreaX2 = 155 + 328 - 7,
              kAreaY2 = 49 + 230 - 10;

using Picture = std::vector<std::uint8_t>;

int PlanePixel(const Ega& ega, int x, int y) {
  const int offset = y * Ega::kBytesPerRow + x / 8;
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((ega.plane(p)[offset] >> (7 - x % 8)) & 1) << p;
  return colour;
}

Picture BoxPicture(const Ega& ega) {
  Picture picture;
  for (int y = kBoxY; y < kBoxY + kBoxH; ++y)
    for (int x = kBoxX; x < kBoxX + kBoxW; ++x)
      picture.push_back(static_cast<std::uint8_t>(PlanePixel(ega, x, y)));
  return picture;
}

// Reads the size box from display memory every millisecond of machine time and notes each
// new picture it shows, with the sample's white pixels at that moment.
class SizeBoxWatch : public ClockListener {
 public:
  explicit SizeBoxWatch(Machine& machine) : machine_(machine) { machine_.addClockListener(this); }
  ~SizeBoxWatch() override { machine_.removeClockListener(this); }
  SizeBoxWatch(const SizeBoxWatch&) = delete;
  SizeBoxWatch& operator=(const SizeBoxWatch&) = delete;

  std::uint64_t nextDeadlineUs() const override { return next_; }
  void timeReached(std::uint64_t nowUs) override {
    if (nowUs < next_) return;
    next_ = nowUs + 1000;
    const Picture box = BoxPicture(machine_.ega());
    if (!pictures.empty() && box == pictures.back()) return;
    pictures.push_back(box);
    int white = 0;
    for (int y = kAreaY1; y <= kAreaY2; ++y)
      for (int x = kAreaX1; x <= kAreaX2; ++x) white += PlanePixel(machine_.ega(), x, y) == 15;
    sampleWhite.push_back(white);
  }

  std::vector<Picture> pictures;
  std::vector<int> sampleWhite;

 private:
  Machine& machine_;
  std::uint64_t next_ = 0;
};

class SceneFontSizeTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The sample's stroked font.
    std::filesystem::copy_file(StageDir() + "/TRIP.CHR", HostPath("TRIP.CHR"));
  }
  // The size box as the scene fills it: grey bar, the text in colour 0 in the 8x8 font.
  Picture Expected(const std::string& text) {
    SetViewPort(0, 0, 639, 349, ClipOn);
    SetFillStyle(SolidFill, 7);
    Bar(kBoxX, kBoxY, kBoxX + kBoxW - 1, kBoxY + kBoxH - 1);
    SetColor(0);
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetTextJustify(LeftText, TopText);
    OutTextXY(kBoxX, kBoxY + 1, text);
    const Picture picture = BoxPicture(machine.ega());
    ClearDevice();
    return picture;
  }
};

TEST_F(SceneFontSizeTest, TheSizeBoxCountsSeventeenSizesWhileTheSampleGrows) {
  std::vector<Picture> expected;
  for (const char* size : {"2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", "6.0", "6.5",
                           "7.0", "7.5", "8.0", "8.5", "9.0", "9.5", "10.0"})
    expected.push_back(Expected(size));
  SizeBoxWatch watch(machine);
  scene_font_size();
  std::vector<int> shown;  // which expected size each noted picture is, in order
  std::vector<int> white;
  for (std::size_t i = 0; i < watch.pictures.size(); ++i) {
    for (std::size_t k = 0; k < expected.size(); ++k) {
      if (watch.pictures[i] == expected[k]) {
        shown.push_back(static_cast<int>(k));
        white.push_back(watch.sampleWhite[i]);
      }
    }
  }
  ASSERT_EQ(shown.size(), expected.size());
  for (int k = 0; k < static_cast<int>(shown.size()); ++k) EXPECT_EQ(shown[k], k);
  EXPECT_GT(white.back(), 4 * white.front());
  EXPECT_EQ(csPanel.fill, 3);
  EXPECT_EQ(csPanelTitle.fill, 3);
}

}  // namespace
