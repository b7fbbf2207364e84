// The pull-down menu kit: the bar across the screen, pull-downs opened and closed as the
// selection moves by key, the help line, unselectable items and their colour, and the
// screen under a pull-down put back when it closes.

#include <gtest/gtest.h>

#include <vector>

#include "ega/ega.h"
#include "machine/machine.h"
#include "support/text_screen_probe.h"
#include "textkit/text_menu.h"
#include "textkit/text_output.h"

namespace {

constexpr BorderChars kNoFrame{255, 255, 255, 255, 255, 255};
constexpr BorderChars kFrame{0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
constexpr MenuColors kBarColors{0x0E, 0x1F, 0x1B, 0x5A, 0x1F, 0x17, 0x18, 0x78};
constexpr MenuColors kDownColors{0x17, 0x2E, 0x1E, 0x5A, 0x1A, 0x16, 0x18, 0x78};

constexpr std::uint32_t kFile = 1, kEdit = 2, kOpen = 10, kSave = 11, kQuit = 12, kCut = 20;

class TextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTextKit();
    SetTextAttr(0x3F);
    ClearWindow();
    WriteAt("under the menu", 4, 3, 0x3E);
    CreateMenu(menu);
    OpenMenuLevel(menu, 1, 1, 25, MenuLevelKind::Bar, kNoFrame, kBarColors, "");
    SetLevelWidth(menu, 80);
    AddMenuEntry(menu, "File", 3, 1, kFile, "Files");
    OpenMenuLevel(menu, 2, 2, 25, MenuLevelKind::PullDown, kFrame, kDownColors, "");
    SetLevelShadow(menu, true);
    AddMenuEntry(menu, "Open", 1, 1, kOpen, "Open a file");
    AddMenuEntry(menu, "Save", 2, 1, kSave, "Save it");
    AddMenuEntry(menu, "Quit", 4, 1, kQuit, "");
    CloseMenuLevel(menu);
    AddMenuEntry(menu, "Edit", 12, 2, kEdit, "");
    OpenMenuLevel(menu, 11, 2, 25, MenuLevelKind::PullDown, kFrame, kDownColors, "");
    AddMenuEntry(menu, "Cut", 1, 1, kCut, "Cut it");
    CloseMenuLevel(menu);
    CloseMenuLevel(menu);
    SelectFirstEntries(menu);
    FinishMenu(menu);
  }
  std::vector<std::uint8_t> Cells() {
    const auto& m = machine.ega().text().memory;
    return {m.begin(), m.begin() + 80 * 25 * 2};
  }
  void ExpectHelpLine(const std::string& text, std::uint8_t attr) {
    EXPECT_EQ(RowText(25), " " + text + std::string(79 - text.size(), ' '));
    EXPECT_EQ(FirstAttrOtherThan(attr, 25), 0);
  }

  Machine machine;
  TextMenu menu;
};

TEST_F(TextMenuTest, TheBarSpansTheScreenWithItsFirstItemSelected) {
  ShowMenu(menu);
  EXPECT_EQ(RowText(1, 1, 16), "  File     Edit ");
  // " File " (columns 2..7) in the selected colour, the rest of the bar in the body colour
  // but the select character of "Edit" (its second letter, column 13).
  for (int c = 1; c <= 80; ++c) {
    const std::uint8_t want = c >= 2 && c <= 7 ? 0x5A : c == 13 ? 0x1F : 0x1B;
    EXPECT_EQ(AttrAt(c, 1), want) << "column " << c;
  }
  ExpectHelpLine("Files", 0x17);
  EXPECT_EQ(SelectedEntryKey(menu), kFile);
  EXPECT_EQ(RowText(4, 3, 16), "under the menu");
}

TEST_F(TextMenuTest, SelectingAPullDownItemOpensItsPullDownWithShadow) {
  ShowMenu(menu);
  SelectMenuKey(menu, kSave);
  // The frame from (2, 2) to (9, 7): four columns of names and a blank either side inside,
  // rows 3..6 for the item rows 1..4.
  EXPECT_EQ(RowText(2, 2, 9), "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xB8");
  EXPECT_EQ(RowText(3, 2, 9), "\xB3 Open \xB3");
  EXPECT_EQ(RowText(4, 2, 9), "\xB3 Save \xB3");
  EXPECT_EQ(RowText(5, 2, 9), "\xB3      \xB3");
  EXPECT_EQ(RowText(6, 2, 9), "\xB3 Quit \xB3");
  EXPECT_EQ(RowText(7, 2, 9), "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xBE");
  EXPECT_EQ(AttrAt(2, 2), 0x17);
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 4, 3, 8), 0) << "the selected item across the inside";
  EXPECT_EQ(AttrAt(4, 3), 0x1A) << "select character of Open";
  EXPECT_EQ(AttrAt(5, 3), 0x1E);
  EXPECT_EQ(AttrAt(3, 3), 0x1E);
  // The shadow: two columns right of the frame, one row below it; characters kept.
  EXPECT_EQ(AttrAt(10, 3), 0x78);
  EXPECT_EQ(AttrAt(11, 8), 0x78);
  EXPECT_EQ(AttrAt(4, 8), 0x78);
  EXPECT_EQ(AttrAt(3, 8), 0x3F);
  EXPECT_EQ(AttrAt(10, 2), 0x3F) << "the shadow starts a row below the top";
  EXPECT_EQ(CharAt(10, 4), 'h') << "\"under the menu\" shows through the shadow";
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 1, 2, 7), 0) << "the bar item above stays selected";
  ExpectHelpLine("Save it", 0x16);
  EXPECT_EQ(SelectedEntryKey(menu), kSave);
}

TEST_F(TextMenuTest, MovingOnClosesThePullDownAndPutsTheScreenBack) {
  ShowMenu(menu);
  const auto withBar = Cells();
  SelectMenuKey(menu, kOpen);
  SelectMenuKey(menu, kCut);
  EXPECT_EQ(RowText(3, 11, 17), "\xB3 Cut \xB3");
  EXPECT_EQ(RowText(4, 3, 10), "under th") << "the File pull-down is gone";
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 1, 11, 16), 0);
  SelectMenuKey(menu, kFile);
  EXPECT_EQ(Cells(), withBar) << "back on the bar item: the screen as after ShowMenu";
}

TEST_F(TextMenuTest, AKeyThatNamesNoItemChangesNothing) {
  ShowMenu(menu);
  SelectMenuKey(menu, kSave);
  const auto before = Cells();
  SelectMenuKey(menu, 18);
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(SelectedEntryKey(menu), kSave);
}

TEST_F(TextMenuTest, UnselectableItemsAreDrawnDisabledUntilSelectableAgain) {
  MakeEntryUnselectable(menu, kOpen);
  MakeEntryUnselectable(menu, 8);  // no such item
  ShowMenu(menu);
  SelectMenuKey(menu, kSave);
  EXPECT_EQ(FirstAttrOtherThan(0x18, 3, 4, 7), 0)
      << "Open in the disabled colour, no select character";
  EXPECT_EQ(AttrAt(3, 3), 0x1E);
  MakeEntrySelectable(menu, kOpen);  // redrawn at once, the pull-down being open
  EXPECT_EQ(AttrAt(4, 3), 0x1A);
  EXPECT_EQ(AttrAt(5, 3), 0x1E);
  MakeEntryUnselectable(menu, kSave);  // the selected item keeps the selected colour
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 4, 3, 8), 0);
  SelectMenuKey(menu, kQuit);
  EXPECT_EQ(FirstAttrOtherThan(0x18, 4, 4, 7), 0);
  MakeEntryUnselectable(menu, kOpen);
  SelectMenuKey(menu, kOpen);  // the program may still move the selection there
  EXPECT_EQ(SelectedEntryKey(menu), kOpen);
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 3, 3, 8), 0);
}

TEST_F(TextMenuTest, DrawingAgainDropsThePullDownsAndResetGoesBackToTheFirstItem) {
  ShowMenu(menu);
  SelectMenuKey(menu, kCut);
  SetTextAttr(0x3F);
  ClearWindow();  // the caller repaints the screen
  ShowMenu(menu);
  EXPECT_EQ(SelectedEntryKey(menu), kEdit) << "the selection goes up to the bar";
  EXPECT_EQ(RowText(3, 11, 17), std::string(7, ' ')) << "nothing put back from before";
  EXPECT_EQ(FirstAttrOtherThan(0x5A, 1, 11, 16), 0);
  SelectMenuKey(menu, kQuit);
  SelectFirstEntries(menu);
  EXPECT_EQ(SelectedEntryKey(menu), kFile);
  EXPECT_EQ(RowText(6, 2, 9), std::string(8, ' ')) << "the pull-down closed";
  ExpectHelpLine("Files", 0x17);
}

TEST_F(TextMenuTest, DisposeLeavesTheScreenAlone) {
  ShowMenu(menu);
  SelectMenuKey(menu, kSave);
  const auto before = Cells();
  FreeMenu(menu);
  EXPECT_EQ(Cells(), before);
  SelectMenuKey(menu, kSave);
  EXPECT_EQ(SelectedEntryKey(menu), 0u);
  EXPECT_EQ(Cells(), before);
}

}  // namespace
