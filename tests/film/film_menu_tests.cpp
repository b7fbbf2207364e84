// The film composer's menu tree: every item's key, its place on the bar or in its
// pull-down, and its help text on the help line, the pull-downs at their frame corners.

#include <gtest/gtest.h>

#include <string>

#include "film/film_menu.h"
#include "film_fixture.h"
#include "types/cp866.h"

namespace {

// Checks the menu tree by selecting entries by key and reading the text screen back cell by cell.
// SetUp switches to text mode before the menu is built and shown, and the base fixture disposes of
// it afterwards. The tests share the one global filmMenu, and moving the selection is what changes
// the open pull-down and the help line.
class FilmMenuTest : public FilmTest {
 protected:
  void SetUp() override {
    FilmTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be checked here.
    if (HasFatalFailure()) return;
    TextMode();
    buildFilmMenu();
    ShowMenu(filmMenu);
  }
};

TEST_F(FilmMenuTest, EveryItemWithItsKeyPlaceAndHelp) {
  struct Item {
    std::uint32_t key;
    const char* name;
    int column, row;  // where the name stands on the screen
    const char* help;
  };
  const Item items[] = {
      {1, "Фильм", 5, 1, "Работа с фильмами"},
      {5, "Новый", 5, 3, "Создать новый фильм"},
      {6, "Загрузить", 5, 4, "Считать фильм с диска"},
      {7, "Сохранить", 5, 5, "Записать все изменения"},
      {25, "Сохранить как ...", 5, 6, "Записать с другим именем"},
      {9, "Показать фильм", 5, 7, "Показать весь фильм"},
      {10, "Переименовать", 5, 8, "Переименовать фильм"},
      {11, "Удалить", 5, 9, "Уничтожить фильм"},
      {12, "Выйти", 5, 10, ""},
      {2, "Компоновщик фильма", 25, 1, ""},
      {13, "Вставить", 30, 3, ""},
      {14, "Удалить", 30, 4, ""},
      {3, "Дизайнер кадров", 58, 1, "Работа с отдельными кадрами"},
      {17, "Показать", 59, 3, "Показать один видеокадр"},
      {19, "Удалить", 59, 4, "Уничтожить видеокадр"},
      {26, "Размножить", 59, 5,
       "C"
       "оздать несколько копий"},  // a Latin C
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    SelectMenuKey(filmMenu, item.key);
    EXPECT_EQ(SelectedEntryKey(filmMenu), item.key);
    std::string name, help;
    // CP866 has one byte per character, so size() is also the width in columns: "Фильм" is 5 bytes
    // here and fills columns 5 to 9.
    ASSERT_TRUE(cp866::fromUtf8(item.name, name));
    ASSERT_TRUE(cp866::fromUtf8(item.help, help));
    EXPECT_EQ(RowText(item.row, item.column, item.column + static_cast<int>(name.size()) - 1),
              name);
    EXPECT_EQ(AttrAt(item.column, item.row), 0x5A);
    EXPECT_EQ(RowText(25, 2, 1 + static_cast<int>(help.size())), help);
    // Catches remains of a longer help text. A help of 17 characters fills columns 2 to 18,
    // leaving 79 - 17 = 62 blanks; an empty one needs all 79.
    EXPECT_EQ(RowText(25, 2 + static_cast<int>(help.size()), 80),
              std::string(79 - help.size(), ' '));
  }
  SelectMenuKey(filmMenu, 26);
  // The Cyrillic letter that looks the same would be 91h.
  EXPECT_EQ(CharAt(2, 25), 'C') << "the Latin letter, code 43h";
}

TEST_F(FilmMenuTest, ThePullDownsStandAtTheirCorners) {
  struct PullDown {
    std::uint32_t key;
    int left, right, bottom;
  };
  // The bottom edge is one row below the last item: the first pull-down's items stand on rows 3 to
  // 10, so its frame closes on row 11.
  for (const PullDown& p :
       {PullDown{5, 3, 23, 11}, PullDown{13, 28, 39, 5}, PullDown{17, 57, 70, 6}}) {
    SCOPED_TRACE(p.key);
    SelectMenuKey(filmMenu, p.key);
    EXPECT_EQ(CharAt(p.left, 2), 0xD5);
    EXPECT_EQ(CharAt(p.right, 2), 0xB8);
    EXPECT_EQ(CharAt(p.left, p.bottom), 0xD4);
    EXPECT_EQ(CharAt(p.right, p.bottom), 0xBE);
    EXPECT_EQ(AttrAt(p.left, 2), 0x17);
    EXPECT_EQ(AttrAt(p.right + 1, p.bottom + 1), 0x78) << "the shadow";
    EXPECT_EQ(AttrAt(p.right + 2, p.bottom + 1), 0x78);
  }
}

}  // namespace
