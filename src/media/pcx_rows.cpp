/*
 * Expands run-length encoded bytes into a one-row image block that is reused for each scan line.
 * The position in the line and the unfinished run live in the object, so rows must be decoded in
 * order from one source.
 */
#include "media/pcx_rows.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kHeaderBytes = 4;
constexpr int kRowImageMaxWidth = 8 * kRowImagePlaneBytes;
constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::uint8_t kRunCount = 0x3F;

}  // namespace

PcxRows::PcxRows(int planes, int bytesPerLine, int width)
    : planes_(planes),
      bytesPerLine_(bytesPerLine),
      keptBytes_(std::min((width + 7) / 8, kRowImagePlaneBytes)) {
  // The block stores width - 1, low byte first: 640 is stored as 7F 02.
  const int storedWidth = std::min(width, kRowImageMaxWidth) - 1;
  image_[0] = static_cast<std::uint8_t>(storedWidth & 0xFF);
  image_[1] = static_cast<std::uint8_t>(storedWidth >> 8);
}

bool PcxRows::decodeRow(PcxByteSource& in) {
  for (;;) {
    if (runLeft_ == 0) {
      std::uint8_t b = 0;
      if (!in.next(b)) return false;
      if ((b & kRunMark) == kRunMark) {
        runLeft_ = b & kRunCount;
        if (!in.next(runByte_)) return false;
      } else {
        runLeft_ = 1;
        runByte_ = b;
      }
      // The count is tested again before storing, since byte C0 gives a run of 0.
      continue;
    }
    --runLeft_;
    store(runByte_);
    if (++linePos_ == planes_ * bytesPerLine_) {
      linePos_ = 0;
      finishRow();
      return true;
    }
  }
}

void PcxRows::store(std::uint8_t byte) {
  const int plane = linePos_ / bytesPerLine_;
  const int at = linePos_ % bytesPerLine_;
  // With width 10 and a stride of 4, bytes 0 and 1 of each plane are kept and 2 and 3 dropped.
  if (at < keptBytes_)
    image_[static_cast<std::size_t>(kHeaderBytes + plane * keptBytes_ + at)] = byte;
}

void PcxRows::finishRow() {
  if (planes_ != 1) return;
  const std::uint8_t* plane0 = image_.data() + kHeaderBytes;
  for (int p = 1; p < 4; ++p)
    std::memcpy(image_.data() + kHeaderBytes + p * keptBytes_, plane0,
                static_cast<std::size_t>(keptBytes_));
}
