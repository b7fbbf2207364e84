/*
 * Lets a layout be picked, then paints a 47-key picture over the screen and puts the old screen
 * back. The noted font and the letter scale live in keyboardLayout, and drawKeyCap reads both, so
 * chooseKeyboardLayout fills them before the first cap is drawn. The layout number is 1-based all
 * the way from the pick list to KeyAt.
 */
#include "film/keyboard_layout.h"

#include <string>
#include <string_view>

#include "demo/pacing.h"
#include "film/key_tables.h"
#include "fonts/font_loader.h"
#include "fonts/font_state.h"
#include "fonts/stroked_text.h"
#include "fonts/text_settings.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "regions/page_copy.h"
#include "script/script.h"
#include "types/cp866.h"
#include "ui/pick_list.h"

KeyboardLayoutState keyboardLayout;

namespace {

constexpr int kMeasuredEntry = 26;  // the first letter of row 3: A, a, Ф or ф
constexpr int kMaxLetterWidth = 39;
constexpr int kMaxLetterHeight = 29;
constexpr int kKeyWidth = 45;
constexpr int kKeyHeight = 35;
constexpr int kBevel = 3;
constexpr std::uint8_t kEnter = 13;

// Same order as keyTables, because the number of the picked item is used as the table number.
constexpr std::string_view kLayoutItems[kLayoutCount] = {
    " Латинские прописные"_cp, " Латинские строчные"_cp, " Русские прописные"_cp,
    " Русские строчные"_cp};

// Both numbers are 1-based and unchecked: table 3, entry 26 reads keyTables[2][25].
const KeyEntry& KeyAt(int table, int entry) {
  return keyTables[table - 1][entry - 1];
}

std::string OneChar(char c) {
  return std::string(1, c);
}

// The layout the pick list ends on, 0 when it is left with any key but Enter.
int PickLayout() {
  PickList list;
  PickListInit(list, 0, 0, " Выбирайте расклад клавиатуры "_cp, "");
  for (std::string_view item : kLayoutItems) PickListAdd(list, item);
  script.scriptMode = true;
  script.scriptText = "p3000 _\r";
  PickListDraw(list);
  std::uint8_t key = 0;
  std::uint16_t item = 0;
  PickListRun(list, key, item);
  PickListDone(list);
  return key == kEnter && item >= 1 && item <= kLayoutCount ? item : 0;
}

// "IBM" in the top right corner, cut into stripes by ten lines in the background colour.
void DrawMaker() {
  SetColor(LightBlue);
  selectFont(0, 0, 2);
  setTextJustify(RightText, TopText);
  outTextStroked(638, 1, "IBM");
  SetColor(LightGray);
  for (int y = 2; y <= 20; y += 2) Line(450, y, 639, y);
}

}  // namespace

void ResetKeyboardLayout() {
  keyboardLayout = KeyboardLayoutState{};
}

// Counts down so that the first fit is the largest. With a letter 20 units wide in a font 20 units
// high, scale 19 gives 38 by 38, too high, and the search ends at 14 with 28 by 28.
std::int16_t findLetterScale(int table) {
  const std::string letter = OneChar(KeyAt(table, kMeasuredEntry).character);
  std::int16_t scale = 100;
  for (;;) {
    setCharRatio(scale, 10, scale, 10);
    const bool fits =
        textWidthStroked(letter) < kMaxLetterWidth && textHeightStroked(letter) < kMaxLetterHeight;
    if (fits || scale <= kLowestLetterScale) return scale;
    --scale;
  }
}

void drawKeyCap(int table, int entry) {
  const KeyEntry& key = KeyAt(table, entry);
  // Each row starts 22 pixels, about half a key, right of the one above. Column 1, row 1 gives x =
  // 5 and y = 100.
  const int x = 45 * key.column + 22 * key.row - 62;
  const int y = 46 * key.row + 54;
  const int x2 = x + kKeyWidth, y2 = y + kKeyHeight;
  SetFillStyle(SolidFill, White);
  Bar(x, y, x2, y2);
  SetFillStyle(SolidFill, DarkGray);
  Bar(x2 - kBevel, y, x2, y2);
  Bar(x, y2 - kBevel, x2 - kBevel, y2);
  Bar(x, y, x + kBevel, y2);
  Bar(x, y, x2, y + kBevel);
  SetColor(White);
  Line(x, y2, x + kBevel, y2 - kBevel);
  Line(x2, y2, x2 - kBevel, y2 - kBevel);
  Line(x, y, x + kBevel, y + kBevel);
  Line(x2, y, x2 - kBevel, y + kBevel);
  Rectangle(x, y, x2, y2);

  const std::string character = OneChar(key.character);
  selectFont(0, 0, 1);
  setTextJustify(CenterText, BottomText);
  SetColor(LightGreen);
  // The caps are 46 pixels apart vertically but 35 high, so the small character fits in the gap
  // and ends just above the next row.
  outTextStroked(x + 22, y + 45, character);

  setTextJustify(CenterText, CenterText);
  // The small character needed another font, so the noted one is selected again for every cap.
  if (keyboardLayout.notedFont != 0) {
    loadFont(keyboardLayout.notedFontFile.view());
    setCharRatio(keyboardLayout.letterScale, 10, keyboardLayout.letterScale, 10);
  } else {
    selectFont(0, 0, 2);
  }
  SetColor(table >= 3 ? LightRed : Black);
  outTextStroked(x + 22, y + 16, character);
}

void chooseKeyboardLayout() {
  keyboardLayout.notedFont = getTextSettings().font;
  keyboardLayout.notedFontFile = fonts.loadedFont.loadedName.view();
  CopyPage0ToPage1();
  const int table = PickLayout();
  // Nothing has been pushed yet, so this exit needs no PopGraphState.
  if (table == 0) return;
  PushGraphState();
  SetFillStyle(SolidFill, LightGray);
  Bar(0, 0, 639, 349);
  loadFont(keyboardLayout.notedFontFile.view());
  setTextJustify(CenterText, BottomText);
  // Measured with the noted font loaded, and before DrawMaker selects a different one.
  keyboardLayout.letterScale = findLetterScale(table);
  DrawMaker();
  for (int entry = 1; entry <= kKeyCount; ++entry) drawKeyCap(table, entry);
  WaitLong();
  WaitLong();
  PopGraphState();
  CopyPage1ToPage0();
}
