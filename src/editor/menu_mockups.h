#pragma once
// Look-alikes of the frame editor's menu bar and its six pull-downs, painted where the real
// menus would be so the demo pointer can be moved over them. One pull-down is open at a
// time; the screen under it is saved when it opens and put back when it closes.

#include <cstdint>
#include <vector>

#include "regions/save_under.h"
#include "types/pstr.h"

// One entry of the menu header table: the header's text and its x on the bar.
struct MenuHeader {
  PStr<12> text;
  std::int16_t x;
};

inline constexpr int kMenuHeaderCount = 7;
inline constexpr int kMenuItemLength = 27;

struct MenuState {
  std::uint8_t currentMenu = 1;  // header whose pull-down was opened last
  std::int16_t menuLeft = 0;
  std::int16_t menuRight = 0;
  std::int16_t menuTop = 0;
  SaveUnderRegion menuSave;                      // the screen under the open pull-down
  std::vector<PStr<kMenuItemLength>> menuItems;  // up to 14 texts of the pull-down being built
};

extern MenuState menu;

// The two editor settings the Parameters pull-down shows that no other module holds.
struct EditorSettings {
  double mapScale = 0.1;
  std::int16_t scrollStep = 100;
};

extern EditorSettings editorSettings;

// Closes nothing: forgets the open pull-down and sets the settings to their load values.
void ResetMenuMockups();

// The header of index 1..7 ("Откат" .. "Спецсредства").
const MenuHeader& MenuHeaderAt(int index);

void DrawMenuBar();
// Toggles the highlight of one header; doing it twice removes it.
void HighlightMenuHeader(int index);

void OpenFrameMenu();
void OpenObjectMenu();
void OpenParametersMenu();
void OpenDynamicsMenu();
void OpenWindowsMenu();
void OpenSpecialMenu();

// Saves the screen under the box, draws it with menuItems[0 .. count-1], highlights item 1
// and frees menuItems.
void DrawPullDown(std::int16_t left, std::int16_t top, std::int16_t right, int count);
// Glides the demo pointer onto the middle of an item's row in stepCount steps.
void GlideToMenuItem(int item);
// Moves the highlight bar from one item to another (equal items leave it in place).
void MoveMenuHighlight(int fromItem, int toItem);
// Puts the screen under the open pull-down back.
void ClosePullDown();

// Step one of opening the pull-down of header 2..7: menuItems gets its item texts for the
// current settings (the Parameters pull-down reduces the projection angle modulo 360).
void FillMenuItems(int header);
