#include "host/recorders/gif_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kScreenDescriptorEnd = 13;  // signature and logical screen descriptor
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kColorTableFlag = 0x80;
constexpr std::uint8_t kDoNotDispose = 1 << 2;
constexpr std::uint8_t kTransparentFlag = 1;
constexpr int kDelayAt = 4;  // of the delay in an image's graphic control extension
// The transparent choice has this many times as many runs as the other: more than
// kFewerRuns, both are compressed and compared; more than kFarFewerRuns, the other alone.
constexpr double kFewerRuns = 1.3;
constexpr double kFarFewerRuns = 3;

void PutLe16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutColor(std::vector<std::uint8_t>& out, std::uint32_t rgb) {
  out.push_back(static_cast<std::uint8_t>(rgb >> 16));
  out.push_back(static_cast<std::uint8_t>(rgb >> 8));
  out.push_back(static_cast<std::uint8_t>(rgb));
}

// Bits of the LZW minimum code size for pixel values up to maxValue (at least 2).
int CodeSizeFor(int maxValue) {
  int bits = 2;
  while ((1 << bits) <= maxValue) ++bits;
  return bits;
}

const std::uint8_t* Row(const Frame& picture, int y) {
  return &picture.index[static_cast<std::size_t>(y) * Frame::kWidth];
}

// The rows of picture equal those of other, and so do their colours.
bool SameRows(const Frame& picture, const Frame& other, const std::bitset<Frame::kHeight>& rows) {
  if (picture.rgb != other.rgb) return false;
  for (int y = 0; y < Frame::kHeight; ++y)
    if (rows[y] && std::memcmp(Row(picture, y), Row(other, y), Frame::kWidth) != 0) return false;
  return true;
}

// Copies the rows of from to to, and its colours.
void CopyRows(const Frame& from, Frame& to, const std::bitset<Frame::kHeight>& rows) {
  for (int y = 0; y < Frame::kHeight; ++y)
    if (rows[y])
      std::memcpy(&to.index[static_cast<std::size_t>(y) * Frame::kWidth], Row(from, y),
                  Frame::kWidth);
  to.rgb = from.rgb;
}

}  // namespace

bool GifRecorder::open(const std::string& hostPath, std::string* error) {
  path_ = hostPath;
  if (!output_.open(hostPath, error)) return false;
  std::vector<std::uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
  PutLe16(header, Frame::kWidth);
  PutLe16(header, Frame::kHeight);
  header.push_back(kColorTableFlag | 7 << 4 | 7);           // 8-bit colours, a table of 256
  header.push_back(0);                                      // background colour
  header.push_back(0);                                      // square pixels assumed
  header.resize(kScreenDescriptorEnd + 3 * kGlobalColors);  // the table, filled in at the end
  write(header.data(), header.size());
  if (output_.file()) return true;
  if (error) *error = error_;
  return false;
}

std::int64_t GifRecorder::gifTimeCs(std::uint64_t timeUs) const {
  return static_cast<std::int64_t>((std::max(timeUs, firstUs_) - firstUs_ + 5000) / 10000);
}

void GifRecorder::frame(const Frame& picture, std::uint64_t timeUs) {
  if (!output_.file()) return;
  if (!hasPending_) {
    firstUs_ = timeUs;
    pending_ = picture;
    hasPending_ = true;
    dirty_.set();
    return;
  }
  std::bitset<Frame::kHeight> rows = picture.changedRows;
  if (picture.rgb != pending_.rgb) rows.set();
  if (SameRows(picture, pending_, rows)) return;
  if (gifTimeCs(timeUs) - writtenCs_ >= kMinDelayCs) writePending(timeUs);
  CopyRows(picture, pending_, rows);
  dirty_ |= rows;
}

// The picture now shown becomes an image showing until endUs, or only lengthens the image
// before it when it looks the same.
void GifRecorder::writePending(std::uint64_t endUs) {
  const std::int64_t delay = std::max<std::int64_t>(gifTimeCs(endUs) - writtenCs_, 0);
  const Frame* canvas = hasCanvas_ ? &canvas_ : nullptr;
  if (image_.findChange(canvas, pending_, dirty_)) {
    std::array<int, 16> place{};
    const bool global = globalPlaces(place);
    image_.fill(canvas, pending_, place);
    startImage(global);
    encodeSmaller();
    CopyRows(pending_, canvas_, dirty_);
    hasCanvas_ = true;
  }
  dirty_.reset();
  addDelay(delay);
  writtenCs_ += delay;
}

// The image data of whichever choice of values compresses better. Where one choice makes
// far fewer runs than the other it is taken as it is; only where they come close are both
// compressed and compared.
void GifRecorder::encodeSmaller() {
  const int bits = CodeSizeFor(image_.maxValue);
  const std::size_t start = last_.size();
  const double runsRatio = static_cast<double>(image_.transparentRuns) /
                           static_cast<double>(std::max<std::size_t>(image_.fewestRuns, 1));
  const bool fewestRunsOnly = image_.transparent >= 0 && runsRatio > kFarFewerRuns;
  const bool transparentOnly = image_.transparent < 0 || runsRatio < kFewerRuns;
  if (!fewestRunsOnly)
    lzw_.encode(image_.transparentValues.data(), image_.transparentValues.size(), bits, last_);
  if (transparentOnly) return;
  other_.clear();
  const std::vector<std::uint8_t>& runValues = image_.runValues();
  lzw_.encode(runValues.data(), runValues.size(), bits, other_);
  if (!fewestRunsOnly && other_.size() >= last_.size() - start) return;
  last_.resize(start);
  last_.insert(last_.end(), other_.begin(), other_.end());
}

// Each colour of the picture gets a place in the global table, the first free one when it
// has none yet; false when the table has no room left for them (the palette's own order is
// the local table then).
bool GifRecorder::globalPlaces(std::array<int, 16>& place) {
  std::vector<std::uint32_t> colors = globalColors_;
  for (int n = 0; n < 16; ++n) {
    const auto found = std::find(colors.begin(), colors.end(), pending_.rgb[n]);
    if (found == colors.end() && colors.size() == kGlobalColors) {
      for (int i = 0; i < 16; ++i) place[i] = i;
      return false;
    }
    place[n] = static_cast<int>(found - colors.begin());
    if (found == colors.end()) colors.push_back(pending_.rgb[n]);
  }
  globalColors_ = colors;
  return true;
}

// Starts the next image with its graphic control (no delay yet) and its descriptor; a local
// colour table holds the picture's 16 colours and room for the transparent value.
void GifRecorder::startImage(bool globalColors) {
  flushLast();
  const GifImage& image = image_;
  last_ = {kExtension, kGraphicControl, 4};
  last_.push_back(kDoNotDispose | (image.transparent >= 0 ? kTransparentFlag : 0));
  PutLe16(last_, 0);
  last_.push_back(static_cast<std::uint8_t>(std::max(image.transparent, 0)));
  last_.push_back(0);
  last_.push_back(kImageSeparator);
  PutLe16(last_, image.left);
  PutLe16(last_, image.top);
  PutLe16(last_, image.width);
  PutLe16(last_, image.height);
  if (globalColors) {
    last_.push_back(0);
  } else {
    const int bits = CodeSizeFor(image.maxValue);
    last_.push_back(static_cast<std::uint8_t>(kColorTableFlag | (bits - 1)));
    for (int i = 0; i < 1 << bits; ++i) PutColor(last_, i < 16 ? pending_.rgb[i] : 0);
  }
  lastDelayCs_ = 0;
  ++imagesWritten_;
}

// Lengthens the newest image; what it cannot hold goes to images of one transparent pixel.
void GifRecorder::addDelay(std::int64_t delayCs) {
  while (delayCs > 0 && !last_.empty()) {
    if (lastDelayCs_ == kMaxDelayCs) {
      image_ = GifImage{};
      image_.width = image_.height = 1;
      image_.transparent = 0;
      startImage(true);
      const std::uint8_t transparentPixel = 0;
      lzw_.encode(&transparentPixel, 1, 2, last_);
    }
    const std::int64_t part = std::min(delayCs, kMaxDelayCs - lastDelayCs_);
    lastDelayCs_ += part;
    delayCs -= part;
    last_[kDelayAt] = static_cast<std::uint8_t>(lastDelayCs_);
    last_[kDelayAt + 1] = static_cast<std::uint8_t>(lastDelayCs_ >> 8);
  }
}

void GifRecorder::flushLast() {
  if (!last_.empty()) write(last_.data(), last_.size());
  last_.clear();
}

void GifRecorder::write(const void* data, std::size_t size) {
  if (!output_.file()) return;
  if (std::fwrite(data, 1, size, output_.file()) != size) {
    fail(std::strerror(errno));
    return;
  }
  bytesWritten_ += size;
}

bool GifRecorder::fail(const std::string& reason) {
  error_ = path_ + ": " + reason;
  output_.discard();
  return false;
}

bool GifRecorder::finish(std::uint64_t endUs, std::string* error) {
  if (output_.file()) {
    if (!hasPending_) {
      firstUs_ = endUs;  // an empty run still gives a one-picture file (a black screen)
      hasPending_ = true;
      dirty_.set();
    }
    writePending(endUs);
    flushLast();
    write(&kTrailer, 1);
  }
  if (output_.file()) {
    std::vector<std::uint8_t> table;
    for (std::uint32_t rgb : globalColors_) PutColor(table, rgb);
    if (std::fseek(output_.file(), kScreenDescriptorEnd, SEEK_SET) != 0) fail(std::strerror(errno));
    write(table.data(), table.size());
  }
  if (error_.empty()) output_.commit(&error_);
  if (error && !error_.empty()) *error = error_;
  return error_.empty();
}
