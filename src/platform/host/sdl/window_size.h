#pragma once
// Where the window first opens: the largest whole multiple of 640x480 whose window, with
// the frame the desktop draws around it, fits the display's usable area (the screen less
// the desktop's panels), 640x480 however small that is; centred in the usable area with its
// title bar inside it.

#include "host/options.h"

struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// The frame around a window: its borders and title bar.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowFrame&) const = default;
};

// The frame assumed before the desktop has said what it draws.
inline constexpr WindowFrame kAssumedFrame{4, 40, 4, 4};

WindowSize FirstWindowSize(const ScreenArea& usable, const WindowFrame& frame);

// The inside's top left corner for a window of size in usable.
struct WindowPlace {
  int x = 0, y = 0;
};
WindowPlace CentredPlace(const ScreenArea& usable, const WindowFrame& frame, WindowSize size);
