#include "host/recorders/gif_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint8_t kUnchangedBit = 16;

std::uint64_t Load(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The first and the last column where two rows of palette indices differ; first is after
// last when they do not. Words are loaded least significant byte first.
void DifferingColumns(const std::uint8_t* a, const std::uint8_t* b, int& first, int& last) {
  static_assert(Frame::kWidth % 8 == 0 && std::endian::native == std::endian::little);
  first = Frame::kWidth;
  for (int x = 0; x < Frame::kWidth; x += 8) {
    if (const std::uint64_t d = Load(a + x) ^ Load(b + x)) {
      first = x + std::countr_zero(d) / 8;
      break;
    }
  }
  if (first == Frame::kWidth) return;
  for (int x = Frame::kWidth - 8;; x -= 8) {
    if (const std::uint64_t d = Load(a + x) ^ Load(b + x)) {
      last = x + 7 - std::countl_zero(d) / 8;
      return;
    }
  }
}

}  // namespace

bool GifImage::findChange(const Frame* canvas, const Frame& picture,
                          const std::bitset<Frame::kHeight>& rows) {
  for (int c = 0; c < 16; ++c)
    for (int n = 0; n < 16; ++n)
      unchanged_[c << 4 | n] = canvas && canvas->rgb[c] == picture.rgb[n];
  spans_.clear();
  if (!canvas) {
    left = top = 0;
    width = Frame::kWidth;
    height = Frame::kHeight;
    spans_.assign(Frame::kHeight, Span{0, Frame::kWidth - 1});
    return true;
  }
  const bool samePalette = canvas->rgb == picture.rgb;
  int minX = Frame::kWidth, maxX = -1, minY = -1;
  for (int y = 0; y < Frame::kHeight; ++y) {
    if (!rows[y]) {
      if (minY >= 0) spans_.push_back(Span{Frame::kWidth, -1});
      continue;
    }
    const std::uint8_t* was = &canvas->index[y * Frame::kWidth];
    const std::uint8_t* now = &picture.index[y * Frame::kWidth];
    int first = 0, last = Frame::kWidth - 1;
    // Under the same palette only pixels whose index changed may have changed colour.
    if (samePalette) DifferingColumns(was, now, first, last);
    auto differs = [&](int x) { return !unchanged_[(was[x] & 15) << 4 | (now[x] & 15)]; };
    while (first <= last && !differs(first)) ++first;
    while (last >= first && !differs(last)) --last;
    const bool changed = first <= last;
    if (changed) {
      minX = std::min(minX, first);
      maxX = std::max(maxX, last);
      if (minY < 0) minY = y;
    }
    if (minY >= 0) spans_.push_back(changed ? Span{first, last} : Span{Frame::kWidth, -1});
  }
  if (minY < 0) return false;
  while (spans_.back().first > spans_.back().last) spans_.pop_back();
  left = minX;
  top = minY;
  width = maxX - minX + 1;
  height = static_cast<int>(spans_.size());
  for (Span& span : spans_) {
    span =
        span.first > span.last ? Span{width, width - 1} : Span{span.first - left, span.last - left};
  }
  return true;
}

void GifImage::fill(const Frame* canvas, const Frame& picture, const std::array<int, 16>& place) {
  markPixels(canvas, picture);
  // The colours changed pixels need, and the first place none of them takes.
  std::array<bool, 17> taken{};
  maxValue = 0;
  for (int n = 0; n < 16; ++n) {
    if (!(seen_ >> n & 1)) continue;
    if (place[n] < 17) taken[place[n]] = true;
    maxValue = std::max(maxValue, place[n]);
  }
  transparent = -1;
  if (seen_ >> kUnchangedBit != 0) {
    transparent = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    maxValue = std::max(maxValue, transparent);
  }
  fillTransparent(place);
  chooseRuns(place);
}

// The palette colour of each pixel, marked where it is unchanged: outside a row's span
// every pixel is.
void GifImage::markPixels(const Frame* canvas, const Frame& picture) {
  pixels_.resize(static_cast<std::size_t>(width) * height);
  std::array<std::uint8_t, 256> mark{};
  for (int c = 0; c < 16; ++c)
    for (int n = 0; n < 16; ++n)
      mark[c << 4 | n] = static_cast<std::uint8_t>(unchanged_[c << 4 | n] ? kUnchangedBit | n : n);
  auto markUnchanged = [](std::uint8_t* out, const std::uint8_t* now, int from, int to) {
    constexpr std::uint64_t kColors = 0x0F0F0F0F0F0F0F0Full;
    constexpr std::uint64_t kMarks = 0x0101010101010101ull * kUnchangedBit;
    int x = from;
    for (; x + 8 <= to; x += 8) {
      const std::uint64_t word = (Load(now + x) & kColors) | kMarks;
      std::memcpy(out + x, &word, sizeof word);
    }
    for (; x < to; ++x) out[x] = kUnchangedBit | (now[x] & 15);
  };
  std::uint32_t seen = 0;
  for (int row = 0; row < height; ++row) {
    const int y = top + row;
    const std::uint8_t* now = &picture.index[y * Frame::kWidth + left];
    const std::uint8_t* was = canvas ? &canvas->index[y * Frame::kWidth + left] : now;
    std::uint8_t* out = &pixels_[static_cast<std::size_t>(row) * width];
    const Span span = spans_[row];
    markUnchanged(out, now, 0, span.first);
    for (int x = span.first; x <= span.last; ++x) {
      out[x] = mark[(was[x] & 15) << 4 | (now[x] & 15)];
      seen |= 1u << out[x];
    }
    markUnchanged(out, now, span.last + 1, width);
    if (span.first > 0 || span.last < width - 1) seen |= 1u << kUnchangedBit;
  }
  seen_ = seen;
}

// Transparent wherever a pixel may be.
void GifImage::fillTransparent(const std::array<int, 16>& place) {
  transparentValues.resize(pixels_.size());
  transparentRuns = 1;
  std::array<std::uint8_t, 32> value{};
  for (int n = 0; n < 16; ++n) {
    value[n] = static_cast<std::uint8_t>(place[n]);
    value[kUnchangedBit | n] = static_cast<std::uint8_t>(transparent);
  }
  for (int row = 0; row < height; ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * width;
    std::uint8_t* out = &transparentValues[at];
    const Span span = spans_[row];
    std::memset(out, transparent, static_cast<std::size_t>(width));
    std::uint8_t before = static_cast<std::uint8_t>(transparent);
    for (int x = span.first; x <= span.last; ++x) {
      out[x] = value[pixels_[at + x]];
      transparentRuns += out[x] != before;
      before = out[x];
    }
    transparentRuns += span.last < width - 1 && before != transparent;
  }
}

// How many pixels from from on are unchanged.
std::size_t GifImage::transparentRun(std::size_t from) const {
  const std::size_t count = pixels_.size();
  std::size_t i = from;
  constexpr std::uint64_t kAll = 0x0101010101010101ull * kUnchangedBit;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, &pixels_[i], sizeof word);
    if ((word & kAll) != kAll) break;
  }
  while (i < count && (pixels_[i] & kUnchangedBit)) ++i;
  return i - from;
}

// From each pixel where the run before cannot go on, the longer of the two runs that may
// start there: transparent, or the pixel's colour (over changed pixels of that colour and
// unchanged ones whose colour some changed pixel needs). This gives the fewest runs.
void GifImage::chooseRuns(const std::array<int, 16>& place) {
  const std::size_t count = pixels_.size();
  runs_.clear();
  // The colour's place a pixel may take, 255 where it may only be transparent.
  std::array<std::uint8_t, 32> colorOf{};
  for (int n = 0; n < 16; ++n) {
    colorOf[n] = static_cast<std::uint8_t>(place[n]);
    colorOf[kUnchangedBit | n] = seen_ >> n & 1 ? static_cast<std::uint8_t>(place[n]) : 255;
  }
  for (std::size_t i = 0; i < count;) {
    const std::uint8_t color = colorOf[pixels_[i]];
    const std::size_t clear = transparentRun(i);
    std::size_t colored = 0;
    if (color != 255)
      while (i + colored < count && colorOf[pixels_[i + colored]] == color) ++colored;
    const bool useTransparent = clear >= colored;
    const std::size_t length = useTransparent ? clear : colored;
    runs_.emplace_back(useTransparent ? transparent : color, static_cast<std::uint32_t>(length));
    i += length;
  }
  fewestRuns = runs_.size();
}

const std::vector<std::uint8_t>& GifImage::runValues() {
  runValues_.resize(pixels_.size());
  std::uint8_t* out = runValues_.data();
  for (const auto& [value, length] : runs_) {
    std::memset(out, value, length);
    out += length;
  }
  return runValues_;
}
