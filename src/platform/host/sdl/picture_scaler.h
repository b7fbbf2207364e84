#pragma once
// The 640x350 picture on a window's pixels: it fills the largest 4:3 area that fits,
// centred, with black bars beside it, each window pixel taking the colour of the picture
// pixel under its place (nearest neighbour by rows and columns). Only what changed since
// the picture drawn before is drawn again, so a pointer gliding over a still screen costs
// a few small rectangles, not the whole window.

#include <array>
#include <cstdint>
#include <vector>

#include "ega/frame.h"

class PictureScaler {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
  };

  // The window's size in pixels; the next draw paints all of it.
  void resize(int width, int height);
  // The part of the window the picture fills.
  Rect area() const { return area_; }

  // Draws picture into pixels (rows pitchPixels apart, 32-bit values), colours being the
  // window's pixel values of the 16 palette entries. Draws what differs from the picture
  // drawn before (all of it after resize or a change of colours) and returns that part of
  // the window; empty when nothing changed.
  Rect draw(const Frame& picture, const std::array<std::uint32_t, 16>& colors,
            std::uint32_t* pixels, int pitchPixels);

 private:
  struct Span {
    int first = 0, last = -1;  // picture rows or columns, inclusive
  };
  Span changedRows(const Frame& picture) const;
  Span changedColumns(const Frame& picture, Span rows) const;
  // The window's pixels over picture pixels first..last of a row map (columns or rows).
  static Span windowSpan(const std::vector<int>& sourceOf, Span picture);
  void paint(const Frame& picture, const std::array<std::uint32_t, 16>& colors,
             std::uint32_t* pixels, int pitchPixels, Span cols, Span rows) const;

  int width_ = 0, height_ = 0;
  Rect area_;
  std::vector<int> sourceColumn_;  // picture column of each column of the area
  std::vector<int> sourceRow_;     // picture row of each row of the area
  bool wholeWindow_ = true;
  Frame drawn_;
  std::array<std::uint32_t, 16> drawnColors_{};
};
