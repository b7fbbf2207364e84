#include "host/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace {

// Mixes two pixel values channel by channel, b by weight/256; each 8-bit channel of the
// 32-bit values on its own, whatever their order.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t oddBytes =
      (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t evenBytes =
      (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return oddBytes | evenBytes;
}

}  // namespace

// Window pixel i covers the picture from i * source / target to (i + 1) * source / target;
// the picture pixel it begins in gives its colour, mixed with the next one by the share of
// the window pixel that one covers. Every picture pixel so gets target / source window
// pixels in all, exactly, and only a window pixel over a boundary mixes. (A window smaller
// than the picture, whose pixels may cover three, mixes only the first two.)
std::vector<PictureScaler::Tap> PictureScaler::AxisTaps(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(target, 0)));
  if (source <= 0 || target <= 0) return taps;
  for (int i = 0; i < target; ++i) {
    // In 1/target picture pixels: the window pixel spans start..start + source.
    const std::int64_t start = static_cast<std::int64_t>(i) * source;
    const std::int64_t end = start + source;
    int first = static_cast<int>(start / target);
    const std::int64_t boundary = static_cast<std::int64_t>(first + 1) * target;
    int weight = 0;
    if (end > boundary && first + 1 < source) {
      const std::int64_t share = std::min<std::int64_t>(end - boundary, target);
      weight = static_cast<int>((share * 256 + source / 2) / source);
    }
    if (weight >= 256) {
      ++first;
      weight = 0;
    }
    taps[static_cast<std::size_t>(i)] = {first, weight};
  }
  return taps;
}

void PictureScaler::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // 640x350 shown at 4:3: the widest area of that shape that fits.
  const bool barsBeside = static_cast<long>(width_) * 3 > static_cast<long>(height_) * 4;
  area_.w = barsBeside ? height_ * 4 / 3 : width_;
  area_.h = barsBeside ? height_ : width_ * 3 / 4;
  area_.x = (width_ - area_.w) / 2;
  area_.y = (height_ - area_.h) / 2;
  columnTaps_ = AxisTaps(Frame::kWidth, area_.w);
  rowTaps_ = AxisTaps(Frame::kHeight, area_.h);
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

// The taps reach ever later picture pixels, so both ends are found by bisection.
PictureScaler::Span PictureScaler::windowSpan(const std::vector<Tap>& taps, Span picture) {
  const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) {
    return t.first + (t.weight > 0 ? 1 : 0) < picture.first;
  });
  const auto end = std::partition_point(taps.begin(), taps.end(),
                                        [&](const Tap& t) { return t.first <= picture.last; });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(end - taps.begin()) - 1};
}

void PictureScaler::paint(std::uint32_t* out, int pitchPixels, Span cols, Span rows) const {
  auto rowAt = [&](int y) { return &drawn_.index[static_cast<std::size_t>(y) * Frame::kWidth]; };
  auto sample = [&](const std::uint8_t* source, const Tap& column) {
    const std::uint32_t left = drawnColors_[source[column.first] & 15];
    if (column.weight == 0) return left;
    return Mix(left, drawnColors_[source[column.first + 1] & 15], column.weight);
  };
  for (int y = rows.first; y <= rows.last; ++y, out += pitchPixels) {
    const Tap& row = rowTaps_[static_cast<std::size_t>(y)];
    const std::uint8_t* upper = rowAt(row.first);
    const std::uint8_t* lower = row.weight == 0 ? upper : rowAt(row.first + 1);
    for (int x = cols.first; x <= cols.last; ++x) {
      const Tap& column = columnTaps_[static_cast<std::size_t>(x)];
      const std::uint32_t top = sample(upper, column);
      out[x - cols.first] = row.weight == 0 ? top : Mix(top, sample(lower, column), row.weight);
    }
  }
}

PictureScaler::Rect PictureScaler::clip(Rect rect) const {
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.w, width_), bottom = std::min(rect.y + rect.h, height_);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PictureScaler::Rect PictureScaler::update(const Frame& picture,
                                          const std::array<std::uint32_t, 16>& colors) {
  const bool whole = wholeWindow_ || colors != drawnColors_;
  Span rows{0, Frame::kHeight - 1}, cols{0, Frame::kWidth - 1};
  if (!whole) {
    rows = changedRows(picture);
    if (rows.last < rows.first) return {};
    cols = changedColumns(picture, rows);
  }
  drawn_.index = picture.index;
  drawnColors_ = colors;
  if (wholeWindow_) {
    wholeWindow_ = false;
    return {0, 0, width_, height_};
  }
  const Span windowCols = windowSpan(columnTaps_, cols);
  const Span windowRows = windowSpan(rowTaps_, rows);
  return {area_.x + windowCols.first, area_.y + windowRows.first,
          windowCols.last - windowCols.first + 1, windowRows.last - windowRows.first + 1};
}

void PictureScaler::render(Rect rect, std::uint32_t* out, int pitchPixels) const {
  const bool insideArea = rect.x >= area_.x && rect.y >= area_.y &&
                          rect.x + rect.w <= area_.x + area_.w &&
                          rect.y + rect.h <= area_.y + area_.h;
  for (int y = 0; y < rect.h && !insideArea; ++y)  // the bars
    std::fill_n(out + static_cast<std::ptrdiff_t>(y) * pitchPixels, rect.w, 0u);
  const Span cols{std::max(rect.x - area_.x, 0), std::min(rect.x + rect.w - area_.x, area_.w) - 1};
  const Span rows{std::max(rect.y - area_.y, 0), std::min(rect.y + rect.h - area_.y, area_.h) - 1};
  if (cols.first > cols.last || rows.first > rows.last) return;
  paint(out + static_cast<std::ptrdiff_t>(area_.y + rows.first - rect.y) * pitchPixels +
            (area_.x + cols.first - rect.x),
        pitchPixels, cols, rows);
}
