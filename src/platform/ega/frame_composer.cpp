#include "ega/frame_composer.h"

#include <algorithm>
#include <cstring>

const Frame& FrameComposer::compose(const Ega& ega, bool blinkPhaseOn) {
  Frame& out = picture_;
  const std::array<std::uint32_t, 16> previousRgb = out.rgb;
  for (int i = 0; i < 16; ++i) out.rgb[i] = egaColorToRgb(ega.paletteEntry(i));
  const bool everyRow =
      !composed_ || ega.mode() != mode_ || ega.visiblePage() != page_ || out.rgb != previousRgb;
  composed_ = true;
  mode_ = ega.mode();
  page_ = ega.visiblePage();
  out.changedTop = Frame::kHeight;
  out.changedBottom = 0;
  if (mode_ == Ega::Mode::Graphics640x350) {
    composeGraphics(ega, everyRow);
  } else {
    composeText(ega, blinkPhaseOn);
  }
  if (everyRow) {
    out.changedTop = 0;
    out.changedBottom = Frame::kHeight;
  }
  if (out.changedTop >= out.changedBottom) out.changedTop = out.changedBottom = 0;
  return out;
}

void FrameComposer::markRow(int row) {
  picture_.changedTop = std::min(picture_.changedTop, row);
  picture_.changedBottom = std::max(picture_.changedBottom, row + 1);
}

namespace {

// Whether the 80 bytes of a row differ, compared eight at a time.
bool RowDiffers(const std::uint8_t* a, const std::uint8_t* b) {
  std::uint64_t difference = 0;
  for (int i = 0; i < Ega::kBytesPerRow; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    difference |= x ^ y;
  }
  return difference != 0;
}

}  // namespace

// A row is composed again when any of its 80 bytes differs in any plane.
void FrameComposer::composeGraphics(const Ega& ega, bool everyRow) {
  const int base = Ega::kPageOffset[page_];
  for (int row = 0; row < Ega::kRows; ++row) {
    const int at = row * Ega::kBytesPerRow;
    bool changed = everyRow;
    for (int p = 0; p < 4 && !changed; ++p)
      changed = RowDiffers(ega.plane(p) + base + at, &planes_[p][at]);
    if (!changed) continue;
    for (int p = 0; p < 4; ++p)
      std::memcpy(&planes_[p][at], ega.plane(p) + base + at, Ega::kBytesPerRow);
    ega.composeGraphicsRow(row, &picture_.index[row * Frame::kWidth]);
    markRow(row);
  }
}

// The text screen is small: composed whole, and the rows that came out different kept.
void FrameComposer::composeText(const Ega& ega, bool blinkPhaseOn) {
  ega.text().compose(scratch_, blinkPhaseOn);
  for (int row = 0; row < Frame::kHeight; ++row) {
    std::uint8_t* line = &picture_.index[row * Frame::kWidth];
    const std::uint8_t* fresh = &scratch_.index[row * Frame::kWidth];
    if (std::memcmp(line, fresh, Frame::kWidth) == 0) continue;
    std::memcpy(line, fresh, Frame::kWidth);
    markRow(row);
  }
}
