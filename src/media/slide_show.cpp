#include "media/slide_show.h"

#include <cstdint>

#include "demo/demo_settings.h"
#include "demo/pointer.h"
#include "graph/graph.h"
#include "media/pcx_picture.h"
#include "regions/graph_state_stack.h"
#include "types/rounding.h"

namespace {

constexpr std::int16_t kStartX = 100, kStartY = 20;
constexpr int kGlideX = 40, kGlideY = 50;
constexpr int kOutlineColour = 12;

// The outline covers exactly the pixels the picture will cover; a picture of no size has
// none.
void xorOutline(int x, int y, const PcxInfo& info) {
  if (info.pictureWidth < 1 || info.pictureHeight < 1) return;
  Rectangle(x, y, x + info.pictureWidth - 1, y + info.pictureHeight - 1);
}

void showPointer() {
  ShowDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}
void hidePointer() {
  HideDemoPointer(pointer.pointerX, pointer.pointerY, pointer.pointerZ);
}

// The outline's top-left corner follows the pointer; each step erases it at the old place
// and draws it at the new one. stepCount is taken as the glides take it, a signed 16-bit
// count, and steps below 1 leave both at the start.
void glideOutline(const PcxInfo& info) {
  EraseLastSprite();
  pointer.pointerX = kStartX;
  pointer.pointerY = kStartY;
  PushGraphState();
  SetWriteMode(XORPut);
  SetColor(kOutlineColour);
  SetLineStyle(SolidLn, 0, NormWidth);
  xorOutline(kStartX, kStartY, info);
  showPointer();
  const auto steps = static_cast<std::int16_t>(demo.stepCount);
  double rx = kStartX, ry = kStartY;
  for (int i = 1; i <= steps; ++i) {
    rx += static_cast<double>(kGlideX) / steps;
    ry += static_cast<double>(kGlideY) / steps;
    hidePointer();
    xorOutline(pointer.pointerX, pointer.pointerY, info);
    pointer.pointerX = static_cast<std::int16_t>(roundHalfAway(rx));
    pointer.pointerY = static_cast<std::int16_t>(roundHalfAway(ry));
    xorOutline(pointer.pointerX, pointer.pointerY, info);
    showPointer();
  }
  PopGraphState();
}

}  // namespace

int showSlide(std::string_view fileName) {
  PcxInfo info;
  readPcxInfo(fileName, info);
  glideOutline(info);
  hidePointer();
  const int status = drawPcx(fileName, pointer.pointerX, pointer.pointerY, false);
  showPointer();
  return status;
}
