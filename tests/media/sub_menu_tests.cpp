// The three-item box beside the "Спецсредства" pull-down: its place and size for the music
// and the slide items, the highlight, and the screen put back with the pointer kept out.

#include <gtest/gtest.h>

#include "graph/graph.h"
#include "media/sub_menu.h"
#include "media_fixture.h"

namespace {

constexpr std::int16_t kSpecialHeaderX = 538;

class SubMenu : public MediaScreenTest {};

struct BoxCase {
  const char* what;
  const SubMenuItems* items;
  std::int16_t top;
  int right;
};

TEST_F(SubMenu, BoxLiesLeftOfTheHeaderAsWideAsItsWidestItem) {
  const BoxCase cases[] = {{"music", &musicSubMenuItems, musicSubMenuTop, 8 * 8 + 506},
                           {"slides", &slideSubMenuItems, slideSubMenuTop, 15 * 8 + 506}};
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDevice();
    drawMusicSubMenu(kSpecialHeaderX, c.top, *c.items, 1);
    EXPECT_EQ(subMenu.left, 498);
    EXPECT_EQ(subMenu.right, c.right);
    EXPECT_EQ(subMenu.bottom, c.top + 45);
    for (int y : {c.top + 20, c.top + 44}) {
      EXPECT_EQ(Pixel(498, y), 14);
      EXPECT_EQ(Pixel(c.right, y), 14);
      EXPECT_EQ(Pixel(497, y), 0);
      EXPECT_EQ(Pixel(c.right + 1, y), 0);
    }
    EXPECT_EQ(Pixel(520, c.top), 14);
    EXPECT_EQ(Pixel(520, c.top + 45), 14);
    // Item 1's bar over the fill; below the text of each item the plain fill.
    EXPECT_EQ(Pixel(501, c.top + 2), 9 ^ 4);
    EXPECT_EQ(Pixel(c.right - 3, c.top + 13), 9 ^ 4);
    EXPECT_EQ(Pixel(c.right - 2, c.top + 13), 9);
    EXPECT_EQ(Pixel(501, c.top + 28), 9);
    for (int i = 1; i <= 3; ++i) {
      const int ink = i == 1 ? 14 ^ 4 : 14;  // the bar inverts the text under it
      EXPECT_GT(CountPixels(503, c.top + 15 * i - 12, c.right - 4, c.top + 15 * i - 5, ink), 0)
          << i;
    }
    closeSubMenu();
  }
}

TEST_F(SubMenu, HighlightMovesFromItemToItem) {
  drawMusicSubMenu(kSpecialHeaderX, musicSubMenuTop, musicSubMenuItems, 1);
  moveSubMenuHighlight(1, 2);
  EXPECT_EQ(Pixel(501, 25 + 2), 9);
  EXPECT_EQ(Pixel(501, 25 + 17), 9 ^ 4);
  EXPECT_EQ(Pixel(501, 25 + 28), 9 ^ 4);
  EXPECT_EQ(Pixel(501, 25 + 29), 9);
}

// The scene opens the box with the pointer on the pull-down item under it, glides onto
// the box and closes it: no picture of the pointer may come back with the screen.
TEST_F(SubMenu, ClosingPutsTheScreenBackWithNoPointerInIt) {
  FillPage(0, 5);
  const PageBytes before = Page(0);
  pointer.pointerX = 570;
  pointer.pointerY = 48;
  ShowDemoPointer(570, 48, 0);
  drawMusicSubMenu(kSpecialHeaderX, slideSubMenuTop, slideSubMenuItems, 1);
  EXPECT_TRUE(pointer.spriteShown);
  GlidePointer(508, 75, 5);
  moveSubMenuHighlight(1, 2);
  HideDemoPointer(508, 75, 0);
  closeSubMenu();
  EXPECT_TRUE(Page(0) == before);
}

}  // namespace
