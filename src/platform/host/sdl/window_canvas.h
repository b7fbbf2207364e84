#pragma once
// Where the window's pixels are drawn and how they reach the display. On X, each part of
// the window to draw is painted band by band into a small image in memory shared with the X
// server and put on the window: the server keeps what the window shows, so the window costs
// the same megabyte or two at any size, full screen on a 4K display too. Elsewhere (or when
// the X display's pixels are not 32-bit with 8-bit channels) it is SDL's surface of the
// whole window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/picture_scaler.h"

struct SDL_Window;

class WindowCanvas {
 public:
  // Paints the part rect of the window into out: 32-bit values with 8-bit channels, rows
  // pitchPixels apart, out[0] being rect's top left pixel.
  using Painter =
      std::function<void(PictureScaler::Rect rect, std::uint32_t* out, int pitchPixels)>;

  virtual ~WindowCanvas() = default;
  // The window's size in pixels now.
  virtual void size(int& width, int& height) = 0;
  // Paints the parts (inside the window) and shows them.
  virtual void draw(const std::vector<PictureScaler::Rect>& parts, const Painter& paint) = 0;
  // The window's pixel value of a colour.
  virtual std::uint32_t pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const = 0;
};

// The canvas of window on X; null when the window is not on X or its pixels do not suit.
std::unique_ptr<WindowCanvas> MakeX11Canvas(SDL_Window* window);
// SDL's surface of window; null with the reason when there is none or its pixels are not
// 32-bit.
std::unique_ptr<WindowCanvas> MakeSurfaceCanvas(SDL_Window* window, std::string* error);
