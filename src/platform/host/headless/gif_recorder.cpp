/*
 * Turns a stream of timed 16-colour pictures into an animated GIF through giflib. One picture is
 * held back as pending, since its delay is known only once a different one arrives; frame() then
 * has it written, and finish() writes the last one. Each picture written becomes the base against
 * which the next one's changed rectangle is measured. A failed write closes the GIF and keeps the
 * reason, so later frames are ignored and finish() reports it.
 */
#include "host/headless/gif_recorder.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The colours count too: a palette change alone alters what is seen although no index differs.
bool SamePicture(const Frame& a, const Frame& b) {
  return a.index == b.index && a.rgb == b.rgb;
}

// The mask keeps the index within the 16 entries of the colour maps.
std::uint8_t IndexAt(const Frame& picture, int x, int y) {
  return picture.index[y * Frame::kWidth + x] & 15;
}

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The smallest rectangle holding every pixel that differs; 1x1 at the origin when none
// does, since every GIF image holds at least one pixel. Whole rows are compared first.
Rect ChangedRect(const Frame& before, const Frame& after) {
  // The start values lie outside the picture, so the first differing row replaces them all; maxY
  // still at -1 means that no row differed.
  int minX = Frame::kWidth, minY = -1, maxX = -1, maxY = -1;
  for (int y = 0; y < Frame::kHeight; ++y) {
    const std::uint8_t* a = &before.index[y * Frame::kWidth];
    const std::uint8_t* b = &after.index[y * Frame::kWidth];
    if (std::memcmp(a, b, Frame::kWidth) == 0) continue;
    if (minY < 0) minY = y;
    maxY = y;
    // Neither scan needs a bound, because memcmp has just found a differing pixel in this row.
    int left = 0;
    while (a[left] == b[left]) ++left;
    int right = Frame::kWidth - 1;
    while (a[right] == b[right]) --right;
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
  }
  if (maxY < 0) return {0, 0, 1, 1};
  // Both edges are inclusive: changed columns 3 to 7 give a width of 5.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// A 16-entry colour map of the frame's colours; the caller frees it.
ColorMapObject* MakeColorMap(const std::array<std::uint32_t, 16>& rgb) {
  GifColorType colors[16];
  for (int i = 0; i < 16; ++i) {
    // Colours are packed as 0xRRGGBB and the casts keep the low byte: 0xAA5500 gives AA, 55 and
    // 00.
    colors[i].Red = static_cast<GifByteType>(rgb[i] >> 16);
    colors[i].Green = static_cast<GifByteType>(rgb[i] >> 8);
    colors[i].Blue = static_cast<GifByteType>(rgb[i]);
  }
  return GifMakeMapObject(16, colors);
}

}  // namespace

GifRecorder::~GifRecorder() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

bool GifRecorder::open(const std::string& hostPath, std::string* error) {
  path_ = hostPath;
  const int fd = file_.create(hostPath, error);
  if (fd < 0) return false;
  int code = 0;
  // From here on gif_ owns the descriptor and closes it; only when this call fails is it closed by
  // hand.
  gif_ = EGifOpenFileHandle(fd, &code);
  if (gif_) return true;
  ::close(fd);
  file_.discard();
  if (error) *error = hostPath + ": " + GifErrorString(code);
  return false;
}

std::int64_t GifRecorder::gifTimeCs(std::uint64_t timeUs) const {
  // Rounds to the nearest centisecond, 16683 us after the first frame giving 2. Delays are
  // differences of these rounded totals, so rounding errors do not add up. The max keeps a time
  // before the first frame from wrapping round.
  return static_cast<std::int64_t>((std::max(timeUs, firstUs_) - firstUs_ + 5000) / 10000);
}

void GifRecorder::frame(const Frame& picture, std::uint64_t timeUs) {
  if (!gif_) return;
  if (!hasPending_) {
    firstUs_ = timeUs;
    pending_ = picture;
    hasPending_ = true;
    return;
  }
  if (SamePicture(picture, pending_)) return;
  // When too little time has passed, nothing is written and writtenCs_ stays, so the new picture
  // also takes over the time of the one it replaces. A change 10 ms after the start rounds to 1
  // and is merged this way.
  if (gifTimeCs(timeUs) - writtenCs_ >= kMinDelayCs) writePending(timeUs);
  pending_ = picture;
}

void GifRecorder::writePending(std::uint64_t endUs) {
  std::int64_t delay = std::max<std::int64_t>(gifTimeCs(endUs) - writtenCs_, 0);
  if (!headerWritten_ && !writeHeader(pending_)) return;
  // Pixels already on the canvas keep the colours they were drawn with, so a new palette needs
  // every pixel drawn again.
  const bool wholePicture = !hasShown_ || pending_.rgb != shown_.rgb;
  bool first = true;
  // Runs at least once, so a picture with no delay is still stored. A delay of 70000 is split into
  // 65535 and 4465.
  do {
    const std::int64_t part = std::min(delay, kMaxDelayCs);
    // After the first part the canvas already shows the picture: a 1x1 image of an
    // unchanged pixel carries the rest of the delay.
    if (!writeImage(pending_, part, first && wholePicture)) return;
    shown_ = pending_;
    hasShown_ = true;
    writtenCs_ += part;
    delay -= part;
    first = false;
  } while (delay > 0);
}

bool GifRecorder::writeHeader(const Frame& first) {
  globalColors_ = first.rgb;
  ColorMapObject* map = MakeColorMap(globalColors_);
  // The graphics control extension that carries the delays belongs to GIF89a, and the version must
  // be set before the screen descriptor writes the header.
  EGifSetGifVersion(gif_, true);
  const bool ok = EGifPutScreenDesc(gif_, Frame::kWidth, Frame::kHeight, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  headerWritten_ = ok;
  return ok || fail(GifErrorString(gif_->Error));
}

bool GifRecorder::writeImage(const Frame& picture, std::int64_t delayCs, bool wholePicture) {
  GraphicsControlBlock control{};
  // Leaving each image in place is what lets the next one hold only its changed rectangle.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = static_cast<int>(delayCs);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  // The extension applies to the image that follows it, so it has to be written before the
  // descriptor.
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK)
    return fail(GifErrorString(gif_->Error));

  const Rect rect =
      wholePicture ? Rect{0, 0, Frame::kWidth, Frame::kHeight} : ChangedRect(shown_, picture);
  ColorMapObject* local = picture.rgb != globalColors_ ? MakeColorMap(picture.rgb) : nullptr;
  const bool described =
      EGifPutImageDesc(gif_, rect.left, rect.top, rect.width, rect.height, false, local) == GIF_OK;
  GifFreeMapObject(local);
  if (!described) return fail(GifErrorString(gif_->Error));
  std::vector<GifPixelType> line(static_cast<std::size_t>(rect.width));
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) line[x] = IndexAt(picture, rect.left + x, y);
    if (EGifPutLine(gif_, line.data(), rect.width) != GIF_OK)
      return fail(GifErrorString(gif_->Error));
  }
  // The library keeps its own copy of a local colour map and forgets it, unfreed, when the
  // next image has none; it is not needed once the image is written.
  if (gif_->Image.ColorMap != nullptr) {
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  ++imagesWritten_;
  return true;
}

// Reasons are passed as strings because gif_->Error cannot be read after the close. Returns false
// so that callers can return its result directly.
bool GifRecorder::fail(const std::string& reason) {
  error_ = path_ + ": " + reason;
  EGifCloseFile(gif_, nullptr);
  gif_ = nullptr;
  return false;
}

bool GifRecorder::finish(std::uint64_t endUs, std::string* error) {
  if (gif_) {
    if (!hasPending_) {
      firstUs_ = endUs;
      hasPending_ = true;  // an empty run still gives a one-picture file (a black screen)
    }
    writePending(endUs);
  }
  // Tested again because writePending() may have failed and closed the GIF already.
  if (gif_) {
    int code = 0;
    if (EGifCloseFile(gif_, &code) != GIF_OK) error_ = path_ + ": " + GifErrorString(code);
    gif_ = nullptr;
  }
  // The file gets its final name only after a close without errors, since closing also writes the
  // trailer.
  if (error_.empty()) file_.commit(&error_);
  file_.discard();
  if (error && !error_.empty()) *error = error_;
  return error_.empty();
}
