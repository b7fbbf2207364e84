/*
 * Builds a tree of menu levels, gives each its rectangle and draws the path from the bar to the
 * active level. Levels and entries are added at menu.building until FinishMenu places them;
 * ShowMenu then puts the menu on the screen. Selection calls change the tree first and draw only
 * once the menu is shown. Each pull-down keeps the cells it covers and puts them back on closing,
 * which is why opening runs from the bar down and closing from the deepest level up.
 */
#include "textkit/text_menu.h"

#include <algorithm>

#include "textkit/private/text_cells.h"
#include "textkit/text_output.h"

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr int kHelpColumn = 2;
constexpr int kShadowColumns = 2;

// A null level means that no item was found; otherwise index is valid in level->items.
struct ItemPlace {
  MenuLevel* level = nullptr;
  std::size_t index = 0;
};

// Searches depth first: an item, then its pull-down, then the next item. With a duplicate key the
// first in that order wins.
ItemPlace FindItem(MenuLevel* level, std::uint32_t key) {
  if (level == nullptr) return {};
  for (std::size_t i = 0; i < level->items.size(); ++i) {
    if (level->items[i].key == key) return {level, i};
    if (ItemPlace inner = FindItem(level->items[i].pullDown.get(), key); inner.level) return inner;
  }
  return {};
}

// Follows the parent links up from active. A level is on its own path, and a null active matches
// nothing.
bool OnPath(const MenuLevel* level, const MenuLevel* active) {
  for (const MenuLevel* l = active; l != nullptr; l = l->parent)
    if (l == level) return true;
  return false;
}

// The levels from the bar down to level.
std::vector<MenuLevel*> PathTo(MenuLevel* level) {
  std::vector<MenuLevel*> path;
  for (MenuLevel* l = level; l != nullptr; l = l->parent) path.insert(path.begin(), l);
  return path;
}

// --- placing ---

void PlaceLevel(MenuLevel& level) {
  // A bar item's displayPos is a column: position 10 with a five-letter name needs 15 columns, the
  // last one for the trailing blank. In a pull-down it is a row, and the name only needs a blank
  // either side.
  int needed = 0;
  int rows = 0;
  for (const MenuEntry& item : level.items) {
    const int length = static_cast<int>(item.name.size());
    needed =
        std::max(needed, level.kind == MenuLevelKind::Bar ? item.displayPos + length : length + 2);
    rows = std::max(rows, item.displayPos);
  }
  level.left = level.column;
  level.top = level.row;
  if (level.kind == MenuLevelKind::Bar) {
    level.right =
        std::min(level.column + (level.width > 0 ? level.width : needed) - 1, ScreenColumns());
    level.bottom = level.row;
  } else {
    // The width covers the inside alone, so the frame comes on top: column 10 with width 8 puts
    // right at 19 and leaves columns 11 to 18 for the items.
    level.right = level.column + (level.width > 0 ? level.width : needed) + 1;
    level.bottom = level.row + rows + 1;
  }
  for (MenuEntry& item : level.items)
    if (item.pullDown) PlaceLevel(*item.pullDown);
}

// --- drawing ---

void FillCells(int fromColumn, int toColumn, int row, std::uint8_t attr) {
  // Columns are clipped to the screen; the row must already lie on it.
  for (int c = std::max(fromColumn, 1); c <= std::min(toColumn, ScreenColumns()); ++c)
    PutTextCell(c, row, kBlank, attr);
}

void PutText(int column, int row, std::string_view text, std::uint8_t attr, int lastColumn) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (c >= 1 && c <= lastColumn) PutTextCell(c, row, static_cast<std::uint8_t>(text[i]), attr);
  }
}

// Paints the item's whole place in layers: blanks, name, then the select letter, each over the one
// before. A selected item on the active path has one colour throughout, even when it is not
// selectable.
void DrawItem(const MenuLevel& level, std::size_t index, const MenuLevel* active) {
  const MenuEntry& item = level.items[index];
  const bool bar = level.kind == MenuLevelKind::Bar;
  const int row = bar ? level.top : level.top + item.displayPos;
  const int nameColumn = bar ? level.left + item.displayPos - 1 : level.left + 2;
  // A bar item's place is its name with a blank either side; a pull-down item's the inside.
  const int from = bar ? nameColumn - 1 : level.left + 1;
  const int to = bar ? std::min(nameColumn + static_cast<int>(item.name.size()), level.right)
                     : level.right - 1;
  const MenuColors& colors = level.colors;
  if (level.selected == index && OnPath(&level, active)) {
    FillCells(from, to, row, colors.selected);
    PutText(nameColumn, row, item.name, colors.selected, to);
    return;
  }
  FillCells(from, to, row, colors.body);
  PutText(nameColumn, row, item.name, item.selectable ? colors.body : colors.disabled, to);
  // selectPos counts letters from 1, so a name at column 12 with selectPos 2 has its letter at
  // column 13. A selectPos of 0 or past the name's end marks nothing.
  const int selectColumn = nameColumn + item.selectPos - 1;
  if (item.selectable && item.selectPos >= 1 &&
      item.selectPos <= static_cast<int>(item.name.size()) && selectColumn <= to)
    PutTextCell(selectColumn, row, static_cast<std::uint8_t>(item.name[item.selectPos - 1]),
                colors.highlight);
}

// Changes attributes only, so the characters underneath remain. A frame in columns 10 to 19 shades
// columns 20 and 21 from its second row on, and columns 12 to 21 in the row below it.
void DrawShadow(const MenuLevel& level) {
  const int lastColumn = std::min(level.right + kShadowColumns, ScreenColumns());
  for (int r = level.top + 1; r <= std::min(level.bottom + 1, ScreenRows()); ++r) {
    const int from = r == level.bottom + 1 ? level.left + kShadowColumns : level.right + 1;
    for (int c = from; c <= lastColumn; ++c) SetTextCellAttr(c, r, level.colors.shadow);
  }
}

// The inside and the items of a level; the frame and shadow of a pull-down too.
void DrawLevel(const MenuLevel& level, const MenuLevel* active) {
  if (level.kind == MenuLevelKind::Bar) {
    FillCells(level.left, level.right, level.top, level.colors.body);
  } else {
    DrawTextFrame(level.left, level.top, level.right, level.bottom, level.chars, level.colors.frame,
                  level.header, level.colors.header);
    for (int r = level.top + 1; r < level.bottom; ++r)
      FillCells(level.left + 1, level.right - 1, r, level.colors.body);
    if (level.shadow) DrawShadow(level);
  }
  for (std::size_t i = 0; i < level.items.size(); ++i) DrawItem(level, i, active);
}

// Takes row, colours and text from the active level, which must not be null. The row is blanked
// first so that a short text leaves nothing of a longer one.
void DrawHelpLine(const TextMenu& menu) {
  const MenuLevel& level = *menu.active;
  if (level.helpRow < 1 || level.helpRow > ScreenRows()) return;
  FillCells(1, ScreenColumns(), level.helpRow, level.colors.help);
  if (level.selected < level.items.size())
    PutText(kHelpColumn, level.helpRow, level.items[level.selected].help, level.colors.help,
            ScreenColumns());
}

void OpenPullDown(MenuLevel& level, const MenuLevel* active) {
  const int extra = level.shadow ? 1 : 0;
  // Must come before drawing and include the shadow's two columns and one row, or closing would
  // leave parts of the menu behind.
  SaveScreenArea(level.under, level.left, level.top, level.right + extra * kShadowColumns,
                 level.bottom + extra);
  level.shown = true;
  DrawLevel(level, active);
}

void ClosePullDown(MenuLevel& level) {
  RestoreScreenArea(level.under);
  level.shown = false;
}

// Closes, deepest first, the open pull-downs that are not on the path to keep.
void CloseOthers(TextMenu& menu, const MenuLevel* keep) {
  // The walk starts at menu.active, so callers must close before they move it. Each saved area may
  // hold cells of the levels above it in the tree, so closing in another order could bring back a
  // closed one.
  for (MenuLevel* l = menu.active; l != nullptr && l != menu.bar.get(); l = l->parent)
    if (l->shown && !OnPath(l, keep)) ClosePullDown(*l);
}

// Shows every level from the bar down to the active one as the selection now stands.
void ShowPath(TextMenu& menu) {
  // A level already shown is only redrawn; saving its area again would store the menu's own cells
  // as the background.
  for (MenuLevel* level : PathTo(menu.active)) {
    if (level == menu.bar.get() || level->shown)
      DrawLevel(*level, menu.active);
    else
      OpenPullDown(*level, menu.active);
  }
  DrawHelpLine(menu);
  TextCellsChanged();
}

// The flag changes even while the level is hidden and then shows at the next drawing. The
// selection stays where it is.
void SetItemSelectable(TextMenu& menu, std::uint32_t key, bool selectable) {
  const ItemPlace place = FindItem(menu.bar.get(), key);
  if (place.level == nullptr) return;
  place.level->items[place.index].selectable = selectable;
  const bool visible = place.level == menu.bar.get() ? menu.drawn : place.level->shown;
  if (!visible) return;
  DrawItem(*place.level, place.index, menu.active);
  TextCellsChanged();
}

// Drops the saved cells without putting them back, so that the next opening saves whatever the
// screen holds by then.
void ForgetPullDowns(MenuLevel& level) {
  level.shown = false;
  level.under = SavedScreenArea{};
  for (MenuEntry& item : level.items)
    if (item.pullDown) ForgetPullDowns(*item.pullDown);
}

void SelectFirstItems(MenuLevel& level) {
  level.selected = 0;
  for (MenuEntry& item : level.items)
    if (item.pullDown) SelectFirstItems(*item.pullDown);
}

}  // namespace

void CreateMenu(TextMenu& menu) {
  menu = TextMenu{};
}

// The first level becomes the bar; a later one hangs under the entry added last to the level being
// built. That entry must therefore exist first: without it the new level is dropped and
// menu.building stays as it was.
void OpenMenuLevel(TextMenu& menu, int column, int row, int helpRow, MenuLevelKind kind,
                   const BorderChars& chars, const MenuColors& colors, std::string_view header) {
  auto level = std::make_unique<MenuLevel>();
  level->kind = kind;
  level->column = column;
  level->row = row;
  level->helpRow = helpRow;
  level->chars = chars;
  level->colors = colors;
  level->header = header;
  // Taken now because level is empty once it has been moved into the tree.
  MenuLevel* opened = level.get();
  if (!menu.bar) {
    menu.bar = std::move(level);
  } else {
    if (menu.building == nullptr || menu.building->items.empty()) return;
    level->parent = menu.building;
    menu.building->items.back().pullDown = std::move(level);
  }
  menu.building = opened;
  menu.active = menu.bar.get();
}

void SetLevelShadow(TextMenu& menu, bool shadow) {
  if (menu.building) menu.building->shadow = shadow;
}

void SetLevelWidth(TextMenu& menu, int width) {
  if (menu.building) menu.building->width = width;
}

void AddMenuEntry(TextMenu& menu, std::string_view name, int displayPos, int selectPos,
                  std::uint32_t key, std::string_view help) {
  if (menu.building == nullptr) return;
  MenuEntry item;
  item.name = name;
  item.displayPos = displayPos;
  item.selectPos = selectPos;
  item.key = key;
  item.help = help;
  menu.building->items.push_back(std::move(item));
}

// Later entries go to the parent again. Closing the bar leaves building null, and AddMenuEntry
// then does nothing.
void CloseMenuLevel(TextMenu& menu) {
  if (menu.building) menu.building = menu.building->parent;
}

// Sizes depend on the names and positions of all entries, so placing waits until the tree is
// complete.
void FinishMenu(TextMenu& menu) {
  menu.building = nullptr;
  if (menu.bar) PlaceLevel(*menu.bar);
}

void SelectFirstEntries(TextMenu& menu) {
  if (!menu.bar) return;
  if (menu.drawn) CloseOthers(menu, menu.bar.get());
  SelectFirstItems(*menu.bar);
  menu.active = menu.bar.get();
  if (menu.drawn) ShowPath(menu);
}

void ShowMenu(TextMenu& menu) {
  if (!menu.bar) return;
  ForgetPullDowns(*menu.bar);
  menu.active = menu.bar.get();
  menu.drawn = true;
  ShowPath(menu);
}

// An unknown key changes nothing. Whether the entry is selectable is not checked here.
void SelectMenuKey(TextMenu& menu, std::uint32_t key) {
  const ItemPlace place = FindItem(menu.bar.get(), key);
  if (place.level == nullptr) return;
  // Pull-downs common to the old and new paths stay open; only the others give their cells back.
  if (menu.drawn) CloseOthers(menu, place.level);
  place.level->selected = place.index;
  // Each ancestor must select the entry that leads down to the chosen level, or the drawn path
  // would highlight a different one.
  for (MenuLevel* l = place.level; l->parent != nullptr; l = l->parent) {
    auto& siblings = l->parent->items;
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].pullDown.get() == l) l->parent->selected = i;
  }
  menu.active = place.level;
  if (menu.drawn) ShowPath(menu);
}

void MakeEntryUnselectable(TextMenu& menu, std::uint32_t key) {
  SetItemSelectable(menu, key, false);
}

void MakeEntrySelectable(TextMenu& menu, std::uint32_t key) {
  SetItemSelectable(menu, key, true);
}

// Returns 0 when there is no active level or it has no entries, so an entry with key 0 looks the
// same as none.
std::uint32_t SelectedEntryKey(const TextMenu& menu) {
  if (menu.active == nullptr || menu.active->selected >= menu.active->items.size()) return 0;
  return menu.active->items[menu.active->selected].key;
}

// Releases the tree but draws nothing: an open menu's cells stay on the screen.
void FreeMenu(TextMenu& menu) {
  menu = TextMenu{};
}
