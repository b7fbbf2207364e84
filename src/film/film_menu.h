#pragma once
// The film composer's menu: the bar "Фильм", "Компоновщик фильма", "Дизайнер кадров" with
// their pull-downs, built on the text kit's menus. One instance, built when the composer
// opens and disposed when the lecture leaves it.

#include <cstdint>

#include "textkit/text_menu.h"

// The items' keys.
enum FilmMenuKey : std::uint32_t {
  kKeyFilm = 1,
  kKeyComposer = 2,
  kKeyFrameDesigner = 3,
  kKeyNewFilm = 5,
  kKeyLoadFilm = 6,
  kKeySaveFilm = 7,
  kKeyShowFilm = 9,
  kKeyRenameFilm = 10,
  kKeyDeleteFilm = 11,
  kKeyExit = 12,
  kKeyInsertFrame = 13,
  kKeyRemoveFrame = 14,
  kKeyShowFrame = 17,
  kKeyDeleteFrame = 19,
  kKeySaveFilmAs = 25,
  kKeyCopyFrame = 26,
};

extern TextMenu filmMenu;

// No menu built, as at load time.
void ResetFilmMenu();

// Creates filmMenu with its tree, frames and colours, reset to its first items.
void buildFilmMenu();
void disposeFilmMenu();
