#pragma once
// The kit's pull-down menus on the text screen: a bar (a level of one row) whose
// items may each own a pull-down (a column of items in a frame), whose items may own
// pull-downs in turn. Every item has a 32-bit key by which the program moves the selection
// and makes the item unselectable or selectable again. A help line shows the help text of
// the selected item.
//
// A menu is built level by level: OpenMenuLevel starts the bar, or the pull-down of the
// item added last; items are added to the level being built, CloseMenuLevel returns to its
// parent; FinishMenu places the levels. ShowMenu then shows the bar with its selected item;
// pull-downs open as the selection moves into them.
//
// What the eight colours of a level paint:
//   frame      the frame lines of a pull-down (a bar has no frame: its frame characters
//              are not drawn)
//   header     the level's header, centred in the pull-down's top frame line
//   body       the inside of the level and the items that are not selected
//   selected   the selected item (and the items on the bar and pull-downs above it), across
//              its whole place: a blank either side of the name on a bar, the inside width
//              of a pull-down
//   highlight  the character at the select position of each selectable item not selected
//   help       the help line while an item of this level is selected
//   disabled   the names of the items that cannot be selected
//   shadow     the cells two columns right of and one row below a pull-down with a
//              shadow; their characters stay, only the attribute changes

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textkit/screen_areas.h"
#include "textkit/text_windows.h"

// A bar is one row across the screen; a pull-down a column of items in a frame.
enum class MenuLevelKind { Bar, PullDown };

struct MenuColors {
  std::uint8_t frame;
  std::uint8_t header;
  std::uint8_t body;
  std::uint8_t selected;
  std::uint8_t highlight;
  std::uint8_t help;
  std::uint8_t disabled;
  std::uint8_t shadow;
};

struct MenuLevel;

struct MenuEntry {
  std::string name;
  int displayPos = 1;  // column of the name on a bar; row within a pull-down (1-based)
  int selectPos = 1;   // the name's character (1-based) shown in the highlight colour
  std::uint32_t key = 0;
  std::string help;
  bool selectable = true;
  std::unique_ptr<MenuLevel> pullDown;
};

struct MenuLevel {
  MenuLevelKind kind = MenuLevelKind::PullDown;
  int column = 1;  // screen column and row of the bar's start or the pull-down's frame corner
  int row = 1;
  int helpRow = 25;
  BorderChars chars{};
  MenuColors colors{};
  std::string header;
  bool shadow = false;
  int width = 0;  // bar: columns; pull-down: inside columns; 0 = as wide as the items need
  std::vector<MenuEntry> items;
  MenuLevel* parent = nullptr;
  std::size_t selected = 0;  // index of the item selected in this level
  // Placed by FinishMenu: the bar's row, or the pull-down with its frame.
  int left = 0, top = 0, right = 0, bottom = 0;
  bool shown = false;  // a pull-down that is open on the screen
  SavedScreenArea under;
};

struct TextMenu {
  std::unique_ptr<MenuLevel> bar;
  MenuLevel* building = nullptr;  // the level items are added to
  MenuLevel* active = nullptr;    // the level of the selected item
  bool drawn = false;
};

// An empty menu; a menu built before is dropped without touching the screen.
void CreateMenu(TextMenu& menu);
void OpenMenuLevel(TextMenu& menu, int column, int row, int helpRow, MenuLevelKind kind,
                   const BorderChars& chars, const MenuColors& colors, std::string_view header);
// Whether the level being built casts a shadow (pull-downs only).
void SetLevelShadow(TextMenu& menu, bool shadow);
// Width of the level being built, in columns (see MenuLevel::width).
void SetLevelWidth(TextMenu& menu, int width);
void AddMenuEntry(TextMenu& menu, std::string_view name, int displayPos, int selectPos,
                  std::uint32_t key, std::string_view help);
void CloseMenuLevel(TextMenu& menu);
// Places every level on the screen; the menu is then complete.
void FinishMenu(TextMenu& menu);
// The first item of every level becomes its selected one and the bar's first item the
// selection; open pull-downs close and a drawn menu is redrawn.
void SelectFirstEntries(TextMenu& menu);
// Draws the bar and the help line on a screen the caller has just painted: pull-downs
// that were open are dropped without putting back what they covered, and the selection
// goes up to the bar item above it.
void ShowMenu(TextMenu& menu);
// Moves the selection to the item with key, opening the pull-downs above it and closing
// the others; an unselectable item can be reached this way too. A key that names no item
// changes nothing.
void SelectMenuKey(TextMenu& menu, std::uint32_t key);
// The item with key is drawn in the disabled colour (or normally again) from now on; a
// key that names no item changes nothing.
void MakeEntryUnselectable(TextMenu& menu, std::uint32_t key);
void MakeEntrySelectable(TextMenu& menu, std::uint32_t key);
// The key of the selected item; 0 for a menu without items.
std::uint32_t SelectedEntryKey(const TextMenu& menu);
// Frees the menu; the screen is left as it is.
void FreeMenu(TextMenu& menu);
