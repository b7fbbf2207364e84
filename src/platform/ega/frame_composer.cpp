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
  out.changedRows.reset();
  if (mode_ == Ega::Mode::Graphics640x350) {
    composeGraphics(ega, everyRow);
  } else {
    composeText(ega, blinkPhaseOn);
  }
  if (everyRow) out.changedRows.set();
  return out;
}

namespace {

// Rows are compared a block at a time, and one by one only within a block that differs.
constexpr int kBlockRows = 14;
static_assert(Ega::kRows % kBlockRows == 0);

}  // namespace

// A row is composed again when any of its 80 bytes differs in any plane.
void FrameComposer::composeGraphics(const Ega& ega, bool everyRow) {
  const int base = Ega::kPageOffset[page_];
  auto differs = [&](int row, int rows) {
    const int at = row * Ega::kBytesPerRow;
    for (int p = 0; p < 4; ++p)
      if (std::memcmp(ega.plane(p) + base + at, &planes_[p][at], rows * Ega::kBytesPerRow) != 0)
        return true;
    return false;
  };
  for (int row = 0; row < Ega::kRows; ++row) {
    if (!everyRow && row % kBlockRows == 0 && !differs(row, kBlockRows)) {
      row += kBlockRows - 1;
      continue;
    }
    const int at = row * Ega::kBytesPerRow;
    if (!everyRow && !differs(row, 1)) continue;
    for (int p = 0; p < 4; ++p)
      std::memcpy(&planes_[p][at], ega.plane(p) + base + at, Ega::kBytesPerRow);
    ega.composeGraphicsRow(row, &picture_.index[row * Frame::kWidth]);
    picture_.changedRows.set(row);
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
    picture_.changedRows.set(row);
  }
}
