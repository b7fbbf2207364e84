#pragma once
// The 640x350 picture on a window's pixels: it fills the largest 4:3 area that fits,
// centred, with black bars beside it. Each axis is scaled sharply: where the area is a whole
// multiple of the picture, every picture pixel becomes that many window pixels; otherwise as
// if the picture were magnified by nearest neighbour and then smoothed in one step, each
// window pixel over the boundary of two picture pixels mixing their colours in the shares of
// it they cover. Every picture column and row so covers the same width of the window, and
// no more than one window pixel at each boundary mixes. Only what changed since the picture
// before needs drawing again, so a pointer gliding over a still screen costs a few small
// rectangles, not the whole window; any part of the window can be painted again from the
// picture kept, into a buffer of that part's size.

#include <array>
#include <cstdint>
#include <vector>

#include "ega/frame.h"

class PictureScaler {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
  };

  // Where a window column or row takes its colour from: picture column or row `first`,
  // mixed with the one after it by weight/256 (0: first alone).
  struct Tap {
    int first = 0;
    int weight = 0;
  };
  // The taps of the `target` window pixels over `source` picture pixels along one axis.
  static std::vector<Tap> AxisTaps(int source, int target);

  // The window's size in pixels; the next update is of all of it.
  void resize(int width, int height);
  // The part of the window the picture fills.
  Rect area() const { return area_; }
  // rect less what lies outside the window.
  Rect clip(Rect rect) const;

  // Keeps picture, colours being the window's pixel values of its 16 palette entries, and
  // returns the part of the window in which it differs from the picture before (all of it
  // after resize or a change of colours); empty when nothing changed.
  Rect update(const Frame& picture, const std::array<std::uint32_t, 16>& colors);
  // Paints the part rect of the window (inside it) from the picture kept, bars included,
  // into out: 32-bit values with 8-bit channels, rows pitchPixels apart, the first being
  // rect's top left pixel.
  void render(Rect rect, std::uint32_t* out, int pitchPixels) const;

 private:
  struct Span {
    int first = 0, last = -1;  // inclusive
  };
  Span changedRows(const Frame& picture) const;
  Span changedColumns(const Frame& picture, Span rows) const;
  // The window's pixels of the area whose colour comes from picture pixels first..last.
  static Span windowSpan(const std::vector<Tap>& taps, Span picture);
  // Paints area columns cols and rows rows (area coordinates); out is the area's pixel
  // (cols.first, rows.first).
  void paint(std::uint32_t* out, int pitchPixels, Span cols, Span rows) const;

  int width_ = 0, height_ = 0;
  Rect area_;
  std::vector<Tap> columnTaps_;
  std::vector<Tap> rowTaps_;
  bool wholeWindow_ = true;
  Frame drawn_;
  std::array<std::uint32_t, 16> drawnColors_{};
};
