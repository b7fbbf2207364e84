/*
 * Builds the composer's menu tree in the one global filmMenu by opening and closing levels in
 * nested order. The bar level stays open throughout; after each bar entry its pull-down is opened,
 * filled and closed before the next entry is added. The scenes then select, enable and disable
 * entries by key, not by position or text.
 */
#include "film/film_menu.h"

#include "textkit/text_output.h"
#include "types/cp866.h"

TextMenu filmMenu;

void ResetFilmMenu() {
  filmMenu = TextMenu{};
}

namespace {

constexpr BorderChars kNoFrame{255, 255, 255, 255, 255, 255};
constexpr BorderChars kPullDownFrame{0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};  // ╒ ╕ ╘ ╛ ═ │
constexpr MenuColors kBarColors{0x0E, 0x1F, 0x1B, 0x5A, 0x1F, 0x17, 0x18, 0x78};
constexpr MenuColors kPullDownColors{0x17, 0x2E, 0x1E, 0x5A, 0x1A, 0x17, 0x18, 0x78};
constexpr int kBarWidth = 80;

struct ItemSpec {
  std::string_view name;
  // Row within the pull-down, counted from 1; for a bar entry AddMenuEntry takes a column in the
  // same place, such as 25.
  int displayPos;
  // Has to be unique across the whole menu: "Удалить" stands in all three pull-downs, and only its
  // keys 11, 14 and 19 tell the entries apart.
  std::uint32_t key;
  std::string_view help;
};

void AddPullDown(int column, std::initializer_list<ItemSpec> items) {
  OpenMenuLevel(filmMenu, column, 2, ScreenRows(), MenuLevelKind::PullDown, kPullDownFrame,
                kPullDownColors, "");
  // The call names no level, so it has to come while the pull-down is the open one.
  SetLevelShadow(filmMenu, true);
  for (const ItemSpec& item : items)
    AddMenuEntry(filmMenu, item.name, item.displayPos, 1, item.key, item.help);
  CloseMenuLevel(filmMenu);
}

}  // namespace

void buildFilmMenu() {
  CreateMenu(filmMenu);
  OpenMenuLevel(filmMenu, 1, 1, ScreenRows(), MenuLevelKind::Bar, kNoFrame, kBarColors, "");
  SetLevelShadow(filmMenu, false);
  SetLevelWidth(filmMenu, kBarWidth);
  AddMenuEntry(filmMenu, "Фильм"_cp, 5, 1, kKeyFilm, "Работа с фильмами"_cp);
  AddPullDown(3, {
                     {"Новый"_cp, 1, kKeyNewFilm, "Создать новый фильм"_cp},
                     {"Загрузить"_cp, 2, kKeyLoadFilm, "Считать фильм с диска"_cp},
                     {"Сохранить"_cp, 3, kKeySaveFilm, "Записать все изменения"_cp},
                     {"Сохранить как ..."_cp, 4, kKeySaveFilmAs, "Записать с другим именем"_cp},
                     {"Показать фильм"_cp, 5, kKeyShowFilm, "Показать весь фильм"_cp},
                     {"Переименовать"_cp, 6, kKeyRenameFilm, "Переименовать фильм"_cp},
                     {"Удалить"_cp, 7, kKeyDeleteFilm, "Уничтожить фильм"_cp},
                     {"Выйти"_cp, 8, kKeyExit, ""},
                 });
  AddMenuEntry(filmMenu, "Компоновщик фильма"_cp, 25, 1, kKeyComposer, "");
  AddPullDown(28, {
                      {"Вставить"_cp, 1, kKeyInsertFrame, ""},
                      {"Удалить"_cp, 2, kKeyRemoveFrame, ""},
                  });
  AddMenuEntry(filmMenu, "Дизайнер кадров"_cp, 58, 1, kKeyFrameDesigner,
               "Работа с отдельными кадрами"_cp);
  // The help of "Размножить" begins with a Latin C, as the package has it.
  AddPullDown(57, {
                      {"Показать"_cp, 1, kKeyShowFrame, "Показать один видеокадр"_cp},
                      {"Удалить"_cp, 2, kKeyDeleteFrame, "Уничтожить видеокадр"_cp},
                      {"Размножить"_cp, 3, kKeyCopyFrame,
                       "C"
                       "оздать несколько копий"_cp},
                  });
  // Closes the bar, the only level still open here, since AddPullDown closes its own.
  CloseMenuLevel(filmMenu);
  SelectFirstEntries(filmMenu);
  FinishMenu(filmMenu);
}

void disposeFilmMenu() {
  FreeMenu(filmMenu);
}
