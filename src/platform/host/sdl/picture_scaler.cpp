/*
 * Scales a palette picture to window pixels and repaints only the rectangle that changed. resize()
 * works out the 4:3 area and a table giving the picture column or row of each window column or
 * row. draw() compares the new picture with the copy kept from the last call, maps the changed
 * span through those tables and paints it. The pixels passed in must therefore still hold what the
 * previous draw() left there, except after a resize.
 */
#include "host/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>

void PictureScaler::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // 640x350 shown at 4:3: the widest area of that shape that fits.
  const bool barsBeside = static_cast<long>(width_) * 3 > static_cast<long>(height_) * 4;
  area_.w = barsBeside ? height_ * 4 / 3 : width_;
  area_.h = barsBeside ? height_ : width_ * 3 / 4;
  area_.x = (width_ - area_.w) / 2;
  area_.y = (height_ - area_.h) / 2;
  sourceColumn_.resize(static_cast<std::size_t>(area_.w));
  sourceRow_.resize(static_cast<std::size_t>(area_.h));
  // Adding half the picture's width samples at the middle of each window pixel. In an area 1440
  // wide, column 1439 gives 921280 / 1440 = 639, the last picture column.
  for (int x = 0; x < area_.w; ++x)
    sourceColumn_[static_cast<std::size_t>(x)] = static_cast<int>(
        (static_cast<long>(x) * Frame::kWidth + Frame::kWidth / 2) / std::max(area_.w, 1));
  for (int y = 0; y < area_.h; ++y)
    sourceRow_[static_cast<std::size_t>(y)] = static_cast<int>(
        (static_cast<long>(y) * Frame::kHeight + Frame::kHeight / 2) / std::max(area_.h, 1));
  for (int& c : sourceColumn_) c = std::min(c, Frame::kWidth - 1);
  for (int& r : sourceRow_) r = std::min(r, Frame::kHeight - 1);
  wholeWindow_ = true;
}

PictureScaler::Span PictureScaler::changedRows(const Frame& picture) const {
  // Starts as an empty span, which is what the caller gets when no row differs.
  Span rows{Frame::kHeight, -1};
  for (int y = 0; y < Frame::kHeight; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * Frame::kWidth;
    if (std::memcmp(&picture.index[at], &drawn_.index[at], Frame::kWidth) == 0) continue;
    rows.first = std::min(rows.first, y);
    rows.last = y;
  }
  return rows;
}

PictureScaler::Span PictureScaler::changedColumns(const Frame& picture, Span rows) const {
  Span cols{Frame::kWidth, -1};
  for (int y = rows.first; y <= rows.last; ++y) {
    const std::uint8_t* now = &picture.index[static_cast<std::size_t>(y) * Frame::kWidth];
    const std::uint8_t* before = &drawn_.index[static_cast<std::size_t>(y) * Frame::kWidth];
    // Each row is searched only outside the span found so far, from the left up to cols.first and
    // from the right down to cols.last, so it can widen the span but not shrink it.
    int x = 0;
    while (x < cols.first && now[x] == before[x]) ++x;
    cols.first = std::min(cols.first, x);
    int right = Frame::kWidth - 1;
    while (right > cols.last && now[right] == before[right]) --right;
    cols.last = std::max(cols.last, right);
  }
  return cols;
}

// Relies on sourceOf never decreasing. In an area 1080 high, picture row 1 covers window rows 3 to
// 5. When the window is smaller than the picture, a changed row may have no window pixel; last is
// then first - 1 and nothing is painted.
PictureScaler::Span PictureScaler::windowSpan(const std::vector<int>& sourceOf, Span picture) {
  const auto first = std::lower_bound(sourceOf.begin(), sourceOf.end(), picture.first);
  const auto end = std::upper_bound(sourceOf.begin(), sourceOf.end(), picture.last);
  return {static_cast<int>(first - sourceOf.begin()), static_cast<int>(end - sourceOf.begin()) - 1};
}

void PictureScaler::paint(const Frame& picture, const std::array<std::uint32_t, 16>& colors,
                          std::uint32_t* pixels, int pitchPixels, Span cols, Span rows) const {
  for (int y = rows.first; y <= rows.last; ++y) {
    const std::uint8_t* source =
        &picture.index[static_cast<std::size_t>(sourceRow_[static_cast<std::size_t>(y)]) *
                       Frame::kWidth];
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(area_.y + y) * pitchPixels + area_.x;
    // The mask keeps the index within the 16 colours.
    for (int x = cols.first; x <= cols.last; ++x)
      out[x] = colors[source[sourceColumn_[static_cast<std::size_t>(x)]] & 15];
  }
}

PictureScaler::Rect PictureScaler::draw(const Frame& picture,
                                        const std::array<std::uint32_t, 16>& colors,
                                        std::uint32_t* pixels, int pitchPixels) {
  Span rows{0, Frame::kHeight - 1}, cols{0, Frame::kWidth - 1};
  // A change of colours can alter pixels whose index stayed the same, so comparing pictures is not
  // enough then.
  const bool whole = wholeWindow_ || colors != drawnColors_;
  if (!whole) {
    rows = changedRows(picture);
    // Nothing was painted, so drawn_ still matches the window.
    if (rows.last < rows.first) return {};
    cols = changedColumns(picture, rows);
  }
  // The bars are cleared only after a resize, since paint() does not touch them.
  if (wholeWindow_) {
    for (int y = 0; y < height_; ++y)
      std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels, width_, colors[0] & 0);
  }
  const Span windowCols = windowSpan(sourceColumn_, cols);
  const Span windowRows = windowSpan(sourceRow_, rows);
  paint(picture, colors, pixels, pitchPixels, windowCols, windowRows);
  drawn_.index = picture.index;
  drawnColors_ = colors;
  if (wholeWindow_) {
    wholeWindow_ = false;
    // Covers the bars too, so that the caller shows them as well as the picture.
    return {0, 0, width_, height_};
  }
  // Spans count from the corner of the area; the result counts from the corner of the window.
  return {area_.x + windowCols.first, area_.y + windowRows.first,
          windowCols.last - windowCols.first + 1, windowRows.last - windowRows.first + 1};
}
