/*
 * Imitates the editor's menu bar and its pull-downs for the demonstration; no chosen command is
 * carried out here. Opening a menu fills the shared menu state with item texts, works out the box
 * from the header's position and a reference item, saves the screen beneath and draws. Gliding to
 * an item, moving the highlight and closing rely on the edges recorded by that drawing, so a
 * pull-down has to be open first. Highlights are XORed, so drawing one again takes it off.
 */
#include "editor/menu_mockups.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "demo/demo_settings.h"
#include "demo/pacing.h"
#include "demo/pointer.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "frame/frame_player.h"
#include "frame/model/view_transform.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "regions/xor_highlight_box.h"
#include "types/cp866.h"

MenuState menu;
EditorSettings editorSettings;

namespace {

constexpr int kFrameMenu = 2;
constexpr int kSpecialMenu = 7;
constexpr int kRowHeight = 15;
constexpr int kPullDownTop = 10;
constexpr int kFontFileColumns = 20;

// Widths of the default font: 8 pixels a character, whatever font is selected.
int DefaultTextWidth(std::string_view text) {
  // CP866 has one byte per character, so the byte count serves as the character count.
  return 8 * static_cast<int>(text.size());
}

const std::array<MenuHeader, kMenuHeaderCount>& HeaderTable() {
  static const std::array<MenuHeader, kMenuHeaderCount> table{{
      {"Откат"_cp.view(), 8},
      {"Кадр"_cp.view(), 100},
      {"Объект"_cp.view(), 170},
      {"Параметры"_cp.view(), 256},
      {"Динамика"_cp.view(), 366},
      {"Окна"_cp.view(), 468},
      {"Спецсредства"_cp.view(), 538},
  }};
  return table;
}

// The item whose width sets the width of each pull-down, by header.
constexpr std::array<int, kMenuHeaderCount + 1> kReferenceItem = {0, 0, 2, 4, 7, 5, 2, 4};

std::string Real93(double value) {
  // A width of 9 with three decimals keeps the values aligned: 1 becomes four blanks and "1.000".
  char text[64];
  std::snprintf(text, sizeof text, "%9.3f", value);
  return text;
}

std::string Integer(long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

std::string RightAligned(std::string_view text, std::size_t columns) {
  // Text longer than the columns is kept whole, not cut.
  return std::string(columns > text.size() ? columns - text.size() : 0, ' ') + std::string(text);
}

std::vector<std::string> Texts(std::initializer_list<std::string_view> items) {
  return {items.begin(), items.end()};
}

std::vector<std::string> FrameItems() {
  return Texts({"Прочитать"_cp, "Переименовать"_cp, "Новый"_cp, "Очистить"_cp, "Выход Alt-X"_cp});
}

std::vector<std::string> ObjectItems() {
  return Texts({"Текущий"_cp, "Трансформировать"_cp, "Повернуть"_cp, "Масштабировать"_cp,
                "Перенести"_cp, "Уничтожить"_cp, "Добавить ребро"_cp, "Удалить ребро"_cp,
                "Удалить вершину"_cp, "Объеденить"_cp, "Справка"_cp, "Записать в файл"_cp,
                "Считать из файла"_cp});
}

// The settings shown after their labels; the projection angle setting is reduced here.
std::vector<std::string> ParametersItems() {
  // The stored setting changes, not just the text: 450 becomes 90, and -450 becomes -90, as the
  // remainder keeps its sign.
  projection.projAngle = static_cast<std::int16_t>(projection.projAngle % 360);
  auto item = [](std::string_view label, const std::string& value) {
    return std::string(label) + value;
  };
  // Label and value together fill 26 columns, such as 17 + 9 for the scale and 6 + 20 for the font
  // file, so the values end level with the Alt shortcuts. The box takes its width from the seventh
  // item, a fixed text of the same length.
  return {item("Масштаб          "_cp, Real93(view.scale)),
          item("Масштаб карты    "_cp, Real93(editorSettings.mapScale)),
          item("Шаг скроллинга       "_cp, Integer(editorSettings.scrollStep, 5)),
          item("Шаг курсора            "_cp, Integer(pacing.cursorStep, 3)),
          item("Толщина кисти        "_cp, Integer(player.brushWidth, 5)),
          item("Меню вкл./выкл.      Alt-M"_cp, ""),
          item("Z в ноль             Alt-Z"_cp, ""),
          item("Сброс координат      Alt-C"_cp, ""),
          item("Количество секторов    "_cp, Integer(player.sectors, 3)),
          item("Угол проекции          "_cp, Integer(projection.projAngle, 3)),
          item("Глубина проекции "_cp, Real93(projection.projDepthFactor)),
          item("Шрифт "_cp, RightAligned(demo.currentFontFile, kFontFileColumns)),
          item("Размер шрифта    "_cp, Real93(player.textSize)),
          item("Клавиатура"_cp, "")};
}

std::vector<std::string> DynamicsItems() {
  std::vector<std::string> items = Texts({"Перерисовать"_cp, "Освежить"_cp, "Оживить"_cp});
  const std::string_view on = "Вкл"_cp, off = "Выкл"_cp;
  items.push_back(std::string("Пауза "_cp) + std::string(player.pauseMode ? on : off));
  // This is the reference item, so the box grows with the digits of the delay: 1000 makes 16
  // characters, 128 pixels.
  items.push_back(std::string("Задержка    "_cp) + std::to_string(player.delayMs));
  return items;
}

std::vector<std::string> WindowsItems() {
  return Texts({"Создать активное окно"_cp, "Создать окно переходов"_cp, "Создать окно функций"_cp,
                "Карта"_cp, "Увеличить"_cp, "Восстановить размер"_cp});
}

std::vector<std::string> SpecialItems() {
  return Texts(
      {"Музыка"_cp, "Спикер"_cp, "Слайды"_cp, "Дизайнер фильмов"_cp, "Имиджи"_cp, "Формы"_cp});
}

// Headers count from 1. The first has no pull-down, so it gives an empty list like an unknown
// number.
std::vector<std::string> ItemTexts(int header) {
  switch (header) {
    case 2:
      return FrameItems();
    case 3:
      return ObjectItems();
    case 4:
      return ParametersItems();
    case 5:
      return DynamicsItems();
    case 6:
      return WindowsItems();
    case 7:
      return SpecialItems();
    default:
      return {};
  }
}

// The box is centred under the header, as wide as the reference item; the last header's
// box is moved 20 pixels left so that it stays on the screen.
void OpenPullDown(int header) {
  // Has to come first, as the width below is read from the filled list. The header must be 2 to 7,
  // since an empty list has no reference item.
  FillMenuItems(header);
  menu.currentMenu = static_cast<std::uint8_t>(header);
  const MenuHeader& h = MenuHeaderAt(header);
  // For "Кадр" at 100 the middle is 116; the reference item "Переименовать" is 104 wide, so the
  // box runs from 64 to 176. The extra 8 pixels make room for the text's inset of 5.
  const int middle = h.x + DefaultTextWidth(h.text) / 2;
  const int width = DefaultTextWidth(menu.menuItems[kReferenceItem[header] - 1]);
  int left = middle - width / 2;
  int right = middle + width / 2 + 8;
  if (header == kSpecialMenu) {
    // Without the shift this box would run from 522 to 658, past the last column 639; with it,
    // from 502 to 638.
    left -= 20;
    right -= 20;
  }
  DrawPullDown(static_cast<std::int16_t>(left), kPullDownTop, static_cast<std::int16_t>(right),
               static_cast<int>(menu.menuItems.size()));
}

int MenuWidth() {
  return std::abs(menu.menuLeft - menu.menuRight);
}

void XorItemBox(int item) {
  // Items count from 1. The offsets assume a box whose top is kPullDownTop: item 1 gives rows 12
  // to 23, the same box DrawPullDown highlights at the start.
  XorHighlightBox(menu.menuLeft + 3, kRowHeight * item - 3, menu.menuLeft + MenuWidth() - 3,
                  kRowHeight * item + 8, 4);
}

// An item longer than the reference item runs past the box's right edge ("Трансформировать"
// under "Объект"); the saved area reaches to the end of the longest text so that closing
// leaves none of it behind.
int SavedRight(int left, int right, int shown) {
  int widest = 0;
  for (int i = 0; i < shown; ++i) {
    widest = std::max(widest, DefaultTextWidth(menu.menuItems[static_cast<std::size_t>(i)]));
  }
  // Under "Объект" the box ends at 258, but a 16-character item starting at 143 reaches 270, so
  // 270 is saved.
  return std::min(std::max(right, left + 5 + widest - 1), 639);
}

void HidePointer() {
  // Works only while the position is the one the sprite was shown at.
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}
void ShowPointer() {
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}

}  // namespace

void ResetMenuMockups() {
  menu = MenuState{};
  editorSettings = EditorSettings{};
}

// Out-of-range numbers are clamped: 0 gives the first header, 9 the last.
const MenuHeader& MenuHeaderAt(int index) {
  return HeaderTable()[static_cast<std::size_t>(std::clamp(index, 1, kMenuHeaderCount) - 1)];
}

void FillMenuItems(int header) {
  menu.menuItems.clear();
  for (const std::string& text : ItemTexts(header)) menu.menuItems.emplace_back(text);
}

void DrawMenuBar() {
  PushGraphState();
  // The header highlights are measured at 8 pixels a character, so the bar is drawn in the default
  // font.
  selectFont(0, 0, 1);
  setTextJustify(LeftText, TopText);
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 639, 10);
  SetColor(11);
  for (const MenuHeader& h : HeaderTable()) outTextStroked(h.x, 2, h.text);
  PopGraphState();
}

void HighlightMenuHeader(int index) {
  // The pointer must be off before the XOR, or its saved background would put back pixels from
  // before the highlight. It stays off here; DrawPullDown shows it again.
  HidePointer();
  const MenuHeader& h = MenuHeaderAt(index);
  XorHighlightBox(h.x - 3, 0, h.x + DefaultTextWidth(h.text) + 3, 10, 10);
}

void OpenFrameMenu() {
  OpenPullDown(2);
}
void OpenObjectMenu() {
  OpenPullDown(3);
}
void OpenParametersMenu() {
  OpenPullDown(4);
}
void OpenDynamicsMenu() {
  OpenPullDown(5);
}
void OpenWindowsMenu() {
  OpenPullDown(6);
}
void OpenSpecialMenu() {
  OpenPullDown(kSpecialMenu);
}

// Draws the items prepared by FillMenuItems and uses the list up. The colour, fill, line and text
// settings are left changed for the caller.
void DrawPullDown(std::int16_t left, std::int16_t top, std::int16_t right, int count) {
  menu.menuLeft = left;
  menu.menuRight = right;
  menu.menuTop = top;
  SetWriteMode(CopyPut);
  // Hidden before the save, so that closing does not bring back a stale sprite.
  HidePointer();
  const int bottom = top + kRowHeight * count;
  // The box height follows count, but no more rows are written than there are texts.
  const int shown = std::min(count, static_cast<int>(menu.menuItems.size()));
  // A pull-down still open loses its saved screen here, but not the memory or file holding it.
  RegionDiscard(menu.menuSave);
  RegionSave(menu.menuSave, left, top, static_cast<std::int16_t>(SavedRight(left, right, shown)),
             static_cast<std::int16_t>(bottom));
  SetFillStyle(SolidFill, 9);
  Bar(left, top, right, bottom);
  SetColor(14);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetLineStyle(SolidLn, 0, NormWidth);
  Rectangle(left, top, right, bottom);
  SetTextJustify(LeftText, BottomText);
  for (int i = 1; i <= shown; ++i) {
    OutTextXY(left + 5, top + kRowHeight * i - 4, menu.menuItems[static_cast<std::size_t>(i - 1)]);
  }
  // Separates the exit item: 60 is four rows of 15, the border between the fourth and fifth items.
  if (menu.currentMenu == kFrameMenu) Line(left, top + 60, right, top + 60);
  // The first item starts highlighted, so the first MoveMenuHighlight must start from item 1.
  XorHighlightBox(left + 3, top + 2, left + MenuWidth() - 3, top + 13, 4);
  ShowPointer();
  // Emptied after drawing, so another DrawPullDown without a new fill would show a box with no
  // texts.
  menu.menuItems = {};
}

void GlideToMenuItem(int item) {
  // Aims at the middle of the row: item 2 of a box from 64 to 176 gives (120, 33). The highlight
  // does not follow; MoveMenuHighlight does that.
  GlidePointer(static_cast<std::int16_t>(menu.menuLeft + MenuWidth() / 2),
               static_cast<std::int16_t>(kRowHeight * item + 3),
               static_cast<std::int16_t>(demo.stepCount));
}

void MoveMenuHighlight(int fromItem, int toItem) {
  // The first XOR removes the old highlight, provided fromItem is the highlighted one. Equal items
  // cancel out and change nothing.
  XorItemBox(fromItem);
  XorItemBox(toItem);
}

// The pointer is taken off while the screen comes back, so that its saved background
// does not keep a piece of the pull-down.
void ClosePullDown() {
  // Remembered so that a pointer already hidden stays hidden after closing.
  const bool pointerShown = pointer.spriteShown;
  if (pointerShown) HidePointer();
  // The screen comes back before its saved copy is discarded, at the corner recorded when the box
  // was drawn.
  RegionRestore(menu.menuSave, menu.menuLeft, menu.menuTop);
  RegionDiscard(menu.menuSave);
  if (pointerShown) ShowPointer();
}
