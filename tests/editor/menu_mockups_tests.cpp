// The editor's menu mock-ups: the bar and its header highlight, the geometry of the six
// pull-downs, their item texts and values, the highlight bar and the glide onto an item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "dos/heap.h"
#include "editor/menu_mockups.h"
#include "frame/chrome/status_bar.h"
#include "frame/frame_player.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "machine/machine.h"
#include "regions/graph_state_stack.h"
#include "scenes/scenes_reset.h"
#include "types/cp866.h"

namespace {

// Opens the editor's mock pull-downs on a screen filled with one colour, and checks their place,
// texts and highlight by pixels and by the global menu state. Opening saves the screen under the
// box on the heap, and closing puts it back, so many tests compare a full copy of the screen from
// before with one from after. Item texts are read without drawing, through Items, after a test has
// changed the settings they show. The filling colour 6 is none of those the menus are expected to
// show, so anything drawn outside a box stands out.
constexpr int kBackground = 6;

// Makes an owned string, so that values can be joined to a label with +. CP866 has one byte per
// character, so lengths and cuts count characters.
std::string Cp(std::string_view text) {
  return std::string(text);
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    // With the editor hidden its status fields draw nothing, so pointer coordinates cannot disturb
    // the screen comparisons.
    statusBar.editorVisible = false;
    std::int16_t driver = EGA, mode = EGAHi;
    InitGraph(driver, mode, "");
    // A failed ASSERT in SetUp keeps the test body from running without graphics.
    ASSERT_EQ(GraphResult(), grOk);
    BuildPointerShapes();
    SetFillStyle(SolidFill, kBackground);
    Bar(0, 0, 639, 349);
    // The pointer waits far below the menus unless a test moves it.
    pointer.pointerX = 300;
    pointer.pointerY = 300;
  }
  std::vector<int> Screen() {
    std::vector<int> pixels;
    pixels.reserve(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(GetPixel(x, y));
    return pixels;
  }
  // Closes the pull-down and takes the pointer off the screen.
  void CloseAndHidePointer() {
    ClosePullDown();
    // Closing leaves the pointer shown, and its sprite would otherwise count as a difference from
    // the earlier screen.
    HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
  }
  // Texts of the pull-down of a header as the menu would build them now.
  std::vector<std::string> Items(int header) {
    FillMenuItems(header);
    std::vector<std::string> texts;
    for (const auto& item : menu.menuItems) texts.push_back(item.str());
    // The list is shared with the menu code, so it is emptied again once the texts are copied.
    menu.menuItems.clear();
    return texts;
  }
  Machine m;
};

// Equal screens, or the first pixel that differs.
::testing::AssertionResult SameScreen(const std::vector<int>& a, const std::vector<int>& b) {
  // Both copies must come from Screen, which gives 640 * 350 pixels; the sizes are not compared.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      // Turns the index back into a place: 6500 is x 100, y 10, as 10 * 640 + 100 = 6500.
      return ::testing::AssertionFailure()
             << "pixel " << i % 640 << "," << i / 640 << " is " << a[i] << ", expected " << b[i];
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(MenuTest, FrameMenuBoxSeparatorAndFirstItemHighlighted) {
  OpenFrameMenu();
  EXPECT_EQ(menu.currentMenu, 2);
  // The text is 13 characters of 8 pixels, 104 wide, so the left edge is 116 - 52 = 64. The box is
  // 8 pixels wider than the text: 64 + 104 + 8 = 176.
  EXPECT_EQ(menu.menuLeft, 64);  // centre 100 + 32 / 2, less half of "Переименовать"
  EXPECT_EQ(menu.menuRight, 176);
  EXPECT_EQ(menu.menuTop, 10);
  // The frame from y 10 to 85, nothing drawn outside it.
  for (int x : {64, 120, 176}) {
    EXPECT_EQ(GetPixel(x, 10), 14) << x;
    EXPECT_EQ(GetPixel(x, 85), 14) << x;
    EXPECT_EQ(GetPixel(x, 9), kBackground) << x;
    EXPECT_EQ(GetPixel(x, 86), kBackground) << x;
  }
  EXPECT_EQ(GetPixel(63, 50), kBackground);
  EXPECT_EQ(GetPixel(177, 50), kBackground);
  // The separator between items 4 and 5.
  EXPECT_EQ(GetPixel(65, 70), 14);
  EXPECT_EQ(GetPixel(175, 70), 14);
  EXPECT_EQ(GetPixel(175, 69), 9);
  EXPECT_EQ(GetPixel(175, 71), 9);
  // Item 1's bar: x 67..173, y 12..23, blue 9 turned to 13 by the XOR in colour 4.
  EXPECT_EQ(GetPixel(67, 12), 13);
  EXPECT_EQ(GetPixel(173, 23), 13);
  EXPECT_EQ(GetPixel(66, 12), 9);
  EXPECT_EQ(GetPixel(174, 23), 9);
  EXPECT_EQ(GetPixel(67, 24), 9);
  EXPECT_EQ(GetPixel(67, 57), 9);  // item 4 is not highlighted
  // The item list serves only while the box is being drawn and must not stay filled afterwards.
  EXPECT_TRUE(menu.menuItems.empty());
}

TEST_F(MenuTest, ClosingPutsTheScreenBackAndFreesTheSavedPicture) {
  const std::vector<int> before = Screen();
  const std::int32_t heapBefore = MemAvail();
  OpenFrameMenu();
  // The picture under the box takes heap space; closing must give back all of it and clear the
  // pointer to it.
  EXPECT_LT(MemAvail(), heapBefore);
  CloseAndHidePointer();
  EXPECT_TRUE(SameScreen(Screen(), before));
  EXPECT_EQ(MemAvail(), heapBefore);
  EXPECT_EQ(menu.menuSave.image, nullptr);
}

TEST_F(MenuTest, HighlightMovesAndComesBack) {
  OpenFrameMenu();
  const std::vector<int> opened = Screen();
  // The first number is the item that loses the bar, the second the one that gets it. Item n's bar
  // starts at y 12 + 15 * (n - 1), so item 4's starts at 57.
  MoveMenuHighlight(1, 4);
  EXPECT_EQ(GetPixel(67, 12), 9);   // item 1 plain again
  EXPECT_EQ(GetPixel(67, 57), 13);  // item 4: y 57..68
  EXPECT_EQ(GetPixel(173, 68), 13);
  EXPECT_EQ(GetPixel(67, 69), 9);
  MoveMenuHighlight(4, 1);
  EXPECT_TRUE(SameScreen(Screen(), opened));
  // Item 3 is not highlighted here, so a move onto itself must leave both it and the bar on item 1
  // as they were.
  MoveMenuHighlight(3, 3);
  EXPECT_TRUE(SameScreen(Screen(), opened));
}

TEST_F(MenuTest, GlideEndsInTheMiddleOfTheItemRow) {
  OpenFrameMenu();
  GlideToMenuItem(3);
  // The middle of the box is (64 + 176) / 2 = 120. Item 3's bar covers y 42..53, with its middle
  // at 48 after rounding up.
  EXPECT_EQ(pointer.pointerX, 120);
  EXPECT_EQ(pointer.pointerY, 48);
  EXPECT_TRUE(pointer.spriteShown);
}

TEST_F(MenuTest, EveryPullDownSitsUnderItsHeader) {
  struct Case {
    const char* menu;
    void (*open)();
    int header, left, right, count;
  };
  // The last box would run from 522 to 658, which is off the screen, so it is expected 20 pixels
  // further left, at 502..638.
  const Case cases[] = {
      {"Кадр", OpenFrameMenu, 2, 64, 176, 5},
      {"Объект", OpenObjectMenu, 3, 138, 258, 13},
      {"Параметры", OpenParametersMenu, 4, 188, 404, 14},
      {"Динамика", OpenDynamicsMenu, 5, 346, 458, 5},
      {"Окна", OpenWindowsMenu, 6, 396, 580, 6},
      // Centre 586, half width 64: without the shift the box would end at 658.
      {"Спецсредства", OpenSpecialMenu, 7, 502, 638, 6},
  };
  const std::vector<int> before = Screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    c.open();
    EXPECT_EQ(menu.currentMenu, c.header);
    EXPECT_EQ(menu.menuLeft, c.left);
    EXPECT_EQ(menu.menuRight, c.right);
    const int bottom = 10 + 15 * c.count;
    EXPECT_EQ(GetPixel(c.left, 10), 14);
    EXPECT_EQ(GetPixel(c.right, bottom), 14);
    EXPECT_EQ(GetPixel(c.left + 3, 12), 13);  // item 1 highlighted, the last one plain
    // This is the top line of the last item's bar: for 5 items 15 * 5 - 3 = 72, the same as 12 +
    // 15 * 4.
    EXPECT_EQ(GetPixel(c.left + 3, 15 * c.count - 3), 9);
    EXPECT_EQ(GetPixel(c.right, bottom + 1), kBackground);
    // Keeps the probe beside the box on the screen, whose last column is 639.
    if (c.right < 639) {
      EXPECT_EQ(GetPixel(c.right + 1, bottom), kBackground);
    }
    MoveMenuHighlight(1, c.count);
    EXPECT_EQ(GetPixel(c.left + 3, 12), 9);
    EXPECT_EQ(GetPixel(c.left + 3, 15 * c.count - 3), 13);
    CloseAndHidePointer();
    EXPECT_TRUE(SameScreen(Screen(), before));
  }
}

TEST_F(MenuTest, ReopeningWithoutClosingLosesThePictureNotTheMemory) {
  const std::int32_t heapBefore = MemAvail();
  OpenFrameMenu();
  OpenObjectMenu();  // saves a screen that holds part of the "Кадр" box
  ClosePullDown();
  // One close after two openings must still free everything, so the second opening has to release
  // the first picture.
  EXPECT_EQ(MemAvail(), heapBefore);
  // The second box covers x 138..258, so closing it restores nothing at x 100.
  EXPECT_EQ(GetPixel(100, 10), 14);  // the lost picture: the first box stays on screen
}

TEST_F(MenuTest, PointerOverTheBoxLeavesNoPieceOfItBehind) {
  const std::vector<int> before = Screen();
  // The pointer starts just above the box's top edge at y 10, within its width. If its sprite were
  // saved along with the screen under the box, closing would paint it back at a place the pointer
  // has since left.
  pointer.pointerX = 105;
  pointer.pointerY = 5;
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, 0);
  OpenFrameMenu();
  GlideToMenuItem(3);
  ClosePullDown();
  EXPECT_TRUE(pointer.spriteShown);
  HideDemoPointer(pointer.pointerX, pointer.pointerY, 0);
  EXPECT_TRUE(SameScreen(Screen(), before));
}

TEST_F(MenuTest, FixedItemTexts) {
  struct Case {
    int header;
    std::size_t count;
    std::string first, last;
  };
  const Case cases[] = {
      {2, 5, Cp("Прочитать"_cp), Cp("Выход Alt-X"_cp)},
      {3, 13, Cp("Текущий"_cp), Cp("Считать из файла"_cp)},
      {6, 6, Cp("Создать активное окно"_cp), Cp("Восстановить размер"_cp)},
      {7, 6, Cp("Музыка"_cp), Cp("Формы"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const std::vector<std::string> items = Items(c.header);
    // Stops here on a wrong count, as first and last of an empty list must not be read.
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(items.front(), c.first);
    EXPECT_EQ(items.back(), c.last);
  }
  EXPECT_EQ(Items(3)[9], Cp("Объеденить"_cp));
  EXPECT_TRUE(Items(1).empty());  // "Откат" has no pull-down
}

TEST_F(MenuTest, ParametersShowTheSettingsFormatted) {
  view.scale = 1.5;
  pacing.cursorStep = 7;
  editorSettings.scrollStep = 100;
  projection.projAngle = 30;
  demo.currentFontFile = "trip.chr";
  const std::vector<std::string> items = Items(4);
  ASSERT_EQ(items.size(), 14u);
  // Values are right-aligned in a fixed width: 9 characters with three decimals for reals, 5 or 3
  // for integers. Label and value make 26 characters together, which gives the box its width of 26
  // * 8 + 8 = 216.
  EXPECT_EQ(items[0], Cp("Масштаб          "_cp) + "    1.500");
  // Settings that the test does not touch show the values they have after ResetProgram.
  EXPECT_EQ(items[1], Cp("Масштаб карты    "_cp) + "    0.100");
  EXPECT_EQ(items[2], Cp("Шаг скроллинга       "_cp) + "  100");
  EXPECT_EQ(items[3], Cp("Шаг курсора            "_cp) + "  7");
  EXPECT_EQ(items[4], Cp("Толщина кисти        "_cp) + "    1");
  EXPECT_EQ(items[5], Cp("Меню вкл./выкл.      Alt-M"_cp));
  EXPECT_EQ(items[8], Cp("Количество секторов    "_cp) + " 30");
  EXPECT_EQ(items[9], Cp("Угол проекции          "_cp) + " 30");
  EXPECT_EQ(items[10], Cp("Глубина проекции "_cp) + "    0.300");
  EXPECT_EQ(items[11], Cp("Шрифт "_cp) + "            trip.chr");
  EXPECT_EQ(items[12], Cp("Размер шрифта    "_cp) + "   20.000");
  EXPECT_EQ(items[13], Cp("Клавиатура"_cp));
}

TEST_F(MenuTest, ProjectionAngleIsReducedWhereItIsShown) {
  struct Case {
    std::int16_t angle, stored;
    const char* shown;
  };
  // The reduction is a remainder by 360 that keeps the sign: 1085 - 3 * 360 = 5, and -370 becomes
  // -10, not 350.
  for (const Case& c : {Case{370, 10, " 10"}, Case{360, 0, "  0"}, Case{-370, -10, "-10"},
                        Case{1085, 5, "  5"}, Case{359, 359, "359"}}) {
    SCOPED_TRACE(c.angle);
    projection.projAngle = c.angle;
    // Building the text also writes the reduced angle back, so the items must be read before the
    // stored value is checked.
    EXPECT_EQ(Items(4)[9], Cp("Угол проекции          "_cp) + c.shown);
    EXPECT_EQ(projection.projAngle, c.stored);
  }
}

TEST_F(MenuTest, LongValuesAreCutAtTwentySevenCharacters) {
  demo.currentFontFile = "c:\\fonts\\very\\deep\\goth.chr";  // 26 characters
  view.scale = 1234567.0;                                    // "1234567.000" overflows 9
  const std::vector<std::string> items = Items(4);
  // The label takes 6 of the 27 characters, which leaves 21 for the path; it ends after "deep\go".
  EXPECT_EQ(items[11], (Cp("Шрифт "_cp) + "c:\\fonts\\very\\deep\\goth.chr").substr(0, 27));
  // A value too long for its field is not shortened to 9: label 17 plus value 11 makes 28, and
  // only the last zero is lost.
  EXPECT_EQ(items[0], Cp("Масштаб          "_cp) + "1234567.00");
}

TEST_F(MenuTest, DynamicsShowPauseAndDelay) {
  std::vector<std::string> items = Items(5);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[3], Cp("Пауза Выкл"_cp));
  EXPECT_EQ(items[4], Cp("Задержка    0"_cp));
  player.pauseMode = true;
  player.delayMs = 12345;
  items = Items(5);
  EXPECT_EQ(items[3], Cp("Пауза Вкл"_cp));
  EXPECT_EQ(items[4], Cp("Задержка    12345"_cp));
  // The delay item is the reference: the box widens with it (17 characters, 136 pixels).
  OpenDynamicsMenu();
  // The centre stays at 398 while the text grows from 104 to 136 pixels: 398 - 68 = 330, and 330 +
  // 136 + 8 = 474.
  EXPECT_EQ(menu.menuLeft, 330);
  EXPECT_EQ(menu.menuRight, 474);
}

TEST_F(MenuTest, MenuBarAndHeaderHighlight) {
  SetColor(5);
  DrawMenuBar();
  EXPECT_EQ(GetColor(), 5);  // the caller's attributes come back
  EXPECT_EQ(GetPixel(300, 0), 3);
  EXPECT_EQ(GetPixel(639, 10), 3);
  EXPECT_EQ(GetPixel(300, 11), kBackground);
  for (int i = 1; i <= kMenuHeaderCount; ++i) {
    const MenuHeader& h = MenuHeaderAt(i);
    SCOPED_TRACE(i);
    int ink = 0, outside = 0;
    for (int y = 0; y <= 10; ++y) {
      for (int x = h.x - 2; x < h.x + 8 * static_cast<int>(h.text.size()) + 2; ++x) {
        // The letters fill rows 2..9 at 8 pixels a character; the two columns on either side and
        // the rows above and below must have none of the text colour.
        const bool inText =
            x >= h.x && x < h.x + 8 * static_cast<int>(h.text.size()) && y >= 2 && y < 10;
        if (GetPixel(x, y) == 11) ++(inText ? ink : outside);
      }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(outside, 0);
  }
  const std::vector<int> bar = Screen();
  HighlightMenuHeader(2);  // "Кадр": x 97 .. 135, y 0 .. 10, XOR colour 10 over 3
  // The highlight reaches 3 pixels beyond the cells of the four letters, 100..131: from 100 - 3 =
  // 97 to 100 + 32 + 3 = 135. Bar colour 3 turns to 9.
  EXPECT_EQ(GetPixel(97, 0), 3 ^ 10);
  EXPECT_EQ(GetPixel(135, 10), 3 ^ 10);
  EXPECT_EQ(GetPixel(96, 0), 3);
  EXPECT_EQ(GetPixel(136, 10), 3);
  EXPECT_EQ(GetPixel(97, 11), kBackground);
  HighlightMenuHeader(2);
  EXPECT_TRUE(SameScreen(Screen(), bar));
}

}  // namespace
