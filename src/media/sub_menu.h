#pragma once
// The small three-item box that opens beside the "Спецсредства" pull-down for the music
// items and the slide items: saved screen under it, filled light blue, framed yellow, the
// items in the default font and an XOR bar over the highlighted one. One box is open at a
// time; closing puts the screen back.

#include <array>
#include <cstdint>
#include <string_view>

#include "regions/save_under.h"
#include "types/cp866.h"

using SubMenuItems = std::array<std::string_view, 3>;

inline constexpr SubMenuItems musicSubMenuItems = {"Редактор"_cp, "Играть"_cp, "Вставить"_cp};
inline constexpr SubMenuItems slideSubMenuItems = {"Сохранить  .pcx"_cp, "Загрузить  .pcx"_cp,
                                                   "Уничтожить .pcx"_cp};
inline constexpr std::int16_t musicSubMenuTop = 25;
inline constexpr std::int16_t slideSubMenuTop = 55;

struct SubMenuState {
  std::int16_t left = 0;  // x1: the header's x - 40
  std::int16_t top = 0;   // y1
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  SaveUnderRegion saved;
};

extern SubMenuState subMenu;

// No box open, as at load time; the screen under a box left open is forgotten.
void ResetSubMenu();

// Saves the screen and draws the box at the header's x - 40 and top, as wide as its widest
// item plus the header's x - 32, with item highlighted (1..3). The demo pointer is kept
// out of the saved picture.
void drawMusicSubMenu(std::int16_t headerX, std::int16_t top, const SubMenuItems& items,
                      int highlighted);
// Moves the XOR bar from one item to another.
void moveSubMenuHighlight(int fromItem, int toItem);
// Puts the screen under the box back.
void closeSubMenu();
