/*
 * Draws, updates and closes a three-row pop-up box over the graphics screen. Drawing stores the
 * box corners and the pixels beneath it in the shared subMenu state; moving the highlight and
 * closing work from that state, so a box must have been drawn first. The lit row is not stored:
 * the caller remembers it and passes it back to be erased.
 */
#include "media/sub_menu.h"

#include <algorithm>

#include "demo/pointer.h"
#include "graph/graph.h"
#include "regions/graph_state_stack.h"
#include "regions/xor_highlight_box.h"

SubMenuState subMenu;

void ResetSubMenu() {
  subMenu = SubMenuState{};
}

namespace {

constexpr int kRowHeight = 15;
constexpr int kFill = 9;
constexpr int kFrame = 14;
constexpr int kHighlight = 4;

// Takes the demo pointer off the screen for its lifetime when it is shown, so that it is
// neither saved with the screen nor drawn over.
class PointerAside {
 public:
  // The position is copied before the erase, so the destructor can redraw the pointer where it
  // stood.
  PointerAside() : shown_(pointer.spriteShown), x_(pointer.lastSpriteX), y_(pointer.lastSpriteY) {
    if (shown_) EraseLastSprite();
  }
  ~PointerAside() {
    if (shown_) DrawSprite(x_, y_);
  }
  PointerAside(const PointerAside&) = delete;
  PointerAside& operator=(const PointerAside&) = delete;

 private:
  bool shown_;
  std::int16_t x_, y_;
};

// XOR makes a second call for the same row remove the bar. With top 25, row 1 covers y 27 to 38
// and row 2 covers 42 to 53.
void xorItemBar(int item) {
  XorHighlightBox(subMenu.left + 3, subMenu.top + kRowHeight * item - 13, subMenu.right - 3,
                  subMenu.top + kRowHeight * item - 2, kHighlight);
}

}  // namespace

void drawMusicSubMenu(std::int16_t headerX, std::int16_t top, const SubMenuItems& items,
                      int highlighted) {
  int widest = 0;
  for (std::string_view item : items) widest = std::max(widest, 8 * static_cast<int>(item.size()));
  // Must precede the save below; the pointer returns only after the box is finished.
  PointerAside aside;
  RegionDiscard(subMenu.saved);
  subMenu.left = static_cast<std::int16_t>(headerX - 40);
  subMenu.top = top;
  // A widest item of 15 characters takes 120 pixels; with headerX 200 the box runs from x 160 to
  // 288.
  subMenu.right = static_cast<std::int16_t>(widest + headerX - 32);
  subMenu.bottom = static_cast<std::int16_t>(top + 3 * kRowHeight);
  RegionSave(subMenu.saved, subMenu.left, subMenu.top, subMenu.right, subMenu.bottom);
  PushGraphState();
  SetWriteMode(CopyPut);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(SolidFill, kFill);
  Bar(subMenu.left, subMenu.top, subMenu.right, subMenu.bottom);
  SetColor(kFrame);
  Rectangle(subMenu.left, subMenu.top, subMenu.right, subMenu.bottom);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, BottomText);
  for (int i = 1; i <= 3; ++i)
    OutTextXY(subMenu.left + 5, subMenu.top + kRowHeight * i - 4,
              items[static_cast<std::size_t>(i - 1)]);
  PopGraphState();
  xorItemBar(highlighted);
}

void moveSubMenuHighlight(int fromItem, int toItem) {
  PointerAside aside;
  xorItemBar(fromItem);
  xorItemBar(toItem);
}

void closeSubMenu() {
  PointerAside aside;
  RegionRestore(subMenu.saved, subMenu.left, subMenu.top);
  RegionDiscard(subMenu.saved);
}
