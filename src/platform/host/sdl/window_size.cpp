#include "host/sdl/window_size.h"

#include <algorithm>

WindowSize FirstWindowSize(const ScreenArea& usable, const WindowFrame& frame) {
  const int w = usable.w - frame.left - frame.right;
  const int h = usable.h - frame.top - frame.bottom;
  const int multiple = std::max(1, std::min(w / 640, h / 480));
  return {640 * multiple, 480 * multiple};
}

// A window larger than the area keeps its top left corner (and so its title bar) inside.
WindowPlace CentredPlace(const ScreenArea& usable, const WindowFrame& frame, WindowSize size) {
  const int outerW = size.width + frame.left + frame.right;
  const int outerH = size.height + frame.top + frame.bottom;
  return {usable.x + std::max(0, (usable.w - outerW) / 2) + frame.left,
          usable.y + std::max(0, (usable.h - outerH) / 2) + frame.top};
}
