#pragma once
// The pictures the machine publishes, composed again only where the display changed: the
// rows of the graphics page whose plane bytes differ from the ones composed last time, the
// whole picture after a change of mode, page or colours. Each picture says which rows
// differ from the one before it, so that recorders compare and convert only those.

#include <array>
#include <cstdint>

#include "ega/ega.h"
#include "ega/frame.h"

class FrameComposer {
 public:
  // The visible picture now, with the rows that changed since the previous call marked.
  const Frame& compose(const Ega& ega, bool blinkPhaseOn);

 private:
  void composeGraphics(const Ega& ega, bool everyRow);
  void composeText(const Ega& ega, bool blinkPhaseOn);

  Frame picture_;
  Frame scratch_;
  // The visible page's plane bytes as picture_ shows them.
  std::array<std::array<std::uint8_t, Ega::kPageBytes>, 4> planes_{};
  bool composed_ = false;
  Ega::Mode mode_ = Ega::Mode::Text80x25;
  int page_ = 0;
};
