// The music editor's screen: its boxes, pitch and length columns and key legend where the
// melody's glide targets expect them, the file name and play string lines, and the
// editor's screen kept on page 1 while the music screen is shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos_drives.h"
#include "graph/graph.h"
#include "media/music_editor_screen.h"
#include "media_fixture.h"

namespace {

constexpr const char* kMelody = "O2 E8 C8 E8 C8 F8 E8 D4 < G8 G8 G8 A16 B16 > C8 C8 C8";

class MusicEditorScreen : public MediaScreenTest {
 protected:
  // A field as it looks filled with background and a label in colour at (x, y), written
  // in the default font justified left and top.
  std::vector<int> Label(int x1, int y1, int x2, int y2, int background, int colour, int x, int y,
                         std::string_view text) {
    // Wipes the whole page, so take any picture of the real screen with Region before calling
    // this, and call Open again afterwards. The colour, font and justification set here stay in
    // force for later drawing.
    ClearDevice();
    SetFillStyle(SolidFill, background);
    Bar(x1, y1, x2, y2);
    SetColor(colour);
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetTextJustify(LeftText, TopText);
    OutTextXY(x, y, text);
    return Region(x1, y1, x2, y2);
  }
  void Open() {
    SetColor(14);  // the colour the menu mock-ups leave behind
    openMusicEditorScreen();
  }
};

TEST_F(MusicEditorScreen, NumberedBoxesOverThreeIdenticalPitchColumns) {
  Open();
  EXPECT_EQ(Pixel(100, 57), 9);  // the strip
  for (int left : {30, 80, 130}) {
    SCOPED_TRACE(left);
    EXPECT_EQ(Pixel(left, 50), 14);  // strip and boxes outlined in the colour in force
    EXPECT_EQ(Pixel(left, 78), 14);
    EXPECT_EQ(Pixel(left + 3, 72), 9);
    EXPECT_GT(CountPixels(left + 15, 75, left + 22, 82, 14), 0);  // "1", "2", "3"
    // For left 30 the column is compared with itself; the other two must match it pixel for pixel,
    // labels included.
    EXPECT_EQ(Region(left, 90, left + 40, 220), Region(30, 90, 70, 220));
  }
  EXPECT_EQ(GetColor(), 15);
}

TEST_F(MusicEditorScreen, PitchButtonsAreLabelledInOrder) {
  Open();
  // Taken before Label wipes the page. The region is 41 pixels wide and stored row by row, so row
  // y starts at index (y - 90) * 41.
  const std::vector<int> screen = Region(30, 90, 70, 210);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    const int top = 80 + 10 * k;
    EXPECT_EQ(Pixel(30, top + 5), 15);
    EXPECT_EQ(Pixel(50, top), 15);
    EXPECT_EQ(Pixel(50, top + 10), 15);
    EXPECT_EQ(Pixel(65, top + 5), 9);
    // The rows between the button's top and bottom edges: for k = 1, top is 90 and rows 91 to 99
    // are indices 41 to 409, 369 pixels, as many as in expected.
    const std::vector<int> button(screen.begin() + (top + 1 - 90) * 41,
                                  screen.begin() + (top + 10 - 90) * 41);
    Label(30, 90, 70, 210, 9, 11, 40, top + 2, pitchNames[static_cast<std::size_t>(k - 1)]);
    const std::vector<int> expected = Region(30, top + 1, 70, top + 9);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Only label pixels are compared, because the button's outline at x = 30 is missing from the
      // picture Label draws.
      if (expected[i] == 11) {
        EXPECT_EQ(button[i], 11) << "pixel " << i;
      }
    }
    // Label wiped the screen that the next button's checks read.
    Open();
  }
}

TEST_F(MusicEditorScreen, LengthButtonsShowOneAndTheFractionsAndThePause) {
  const char* const labels[] = {"1", " 1/2", " 1/4", " 1/8", " 1/16", nullptr};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const int top = 70 + 20 * k;
    Open();
    EXPECT_EQ(Pixel(180, top + 10), 15);
    EXPECT_EQ(Pixel(205, top), 15);
    EXPECT_EQ(Pixel(228, top + 2), 3);
    const std::vector<int> shown = Region(181, top + 1, 229, top + 19);
    // The null entry marks the sixth button, whose word comes from the _cp literal instead of the
    // table.
    const std::string label = labels[k - 1] ? labels[k - 1] : std::string("пауза"_cp.view());
    Label(181, top + 1, 229, top + 19, 3, 15, 185, top + 7, label);
    EXPECT_EQ(shown, Region(181, top + 1, 229, top + 19));
  }
}

TEST_F(MusicEditorScreen, KeyLegendBesideTheColumns) {
  Open();
  const std::vector<int> shown = Region(350, 110, 639, 117);
  Label(350, 110, 639, 117, 0, 13, 350, 110, "F3");
  SetColor(3);
  OutTextXY(380, 110, "- Изменить каталог"_cp);
  EXPECT_EQ(shown, Region(350, 110, 639, 117));
  Open();
  for (int y : {50, 80, 110, 140, 170, 200}) {
    EXPECT_GT(CountPixels(350, y, 365, y + 7, 13), 0) << y;
    EXPECT_GT(CountPixels(380, y, 470, y + 7, 3), 0) << y;
  }
  // Both ends count: 240 to 340 is 101 columns and 40 to 349 is 310 rows, all black.
  EXPECT_EQ(CountPixels(240, 40, 340, 349, 0), 101 * 310);
}

TEST_F(MusicEditorScreen, FileNameIsTheCurrentDirectoryWithOneBackslash) {
  // The root directory already ends in a backslash and DEMO does not, yet both joins have to give
  // exactly one.
  EXPECT_EQ(musicFilePath("chish.ms"), "C:\\chish.ms");
  MkDir("DEMO");
  ChDir("DEMO");
  EXPECT_EQ(musicFilePath("noname.ms"), "C:\\DEMO\\noname.ms");
}

TEST_F(MusicEditorScreen, NameAndPlayStringLinesAreClearedAndKeepTheCallersAttributes) {
  // These attributes differ from the ones the two lines are drawn with, so any that is not put
  // back shows below.
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, 639, 349);
  SetColor(7);
  SetTextJustify(RightText, BottomText);
  // Eighty characters of 8 pixels are wider than the line, so anything the second call failed to
  // clear would remain as stray pixels.
  showPlayString(std::string(80, 'X'));
  showPlayString("A B");
  showMusicFileName("C:\\chish.ms");
  EXPECT_EQ(GetColor(), 7);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.color, 5);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.horiz, RightText);

  // Both regions reach one pixel beyond the cleared bar on each side, so clearing too much shows
  // as well. They are taken before Label wipes the page.
  const std::vector<int> playLine = Region(9, 299, 601, 321);
  const std::vector<int> nameLine = Region(33, 12, 601, 33);
  Label(9, 299, 601, 321, 5, 15, 10, 300, "A B");
  SetFillStyle(SolidFill, 0);
  Bar(10, 300, 600, 320);
  OutTextXY(10, 300, "A B");
  EXPECT_EQ(playLine, Region(9, 299, 601, 321));
  Label(33, 12, 601, 33, 5, 11, 35, 25, "");
  SetFillStyle(SolidFill, 0);
  Bar(34, 13, 600, 32);
  OutTextXY(35, 25, "C:\\chish.ms");
  EXPECT_EQ(nameLine, Region(33, 12, 601, 33));
}

TEST_F(MusicEditorScreen, TheEditorsScreenComesBackFromPage1) {
  FillPage(0, 3);
  const PageBytes editor = Page(0);
  Open();
  // Opening saves the editor's page here, so page 1 must stay untouched until the music screen is
  // closed.
  EXPECT_EQ(Page(1), editor);
  EXPECT_EQ(Pixel(100, 57), 9);
  closeMusicEditorScreen();
  EXPECT_EQ(Page(0), editor);
}

TEST_F(MusicEditorScreen, FinishedMelodyPicture) {
  // Changes how colour 0 is displayed, not the pixel values counted below.
  SetPalette(0, 24);  // the program's background
  Open();
  showMusicFileName(musicFilePath("chish.ms"));
  showPlayString(kMelody);
  EXPECT_GT(CountPixels(10, 300, 600, 307, 15), 200);
  EXPECT_GT(CountPixels(35, 25, 130, 32, 11), 30);
  Shot("music_editor");
}

}  // namespace
