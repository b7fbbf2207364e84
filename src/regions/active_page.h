#pragma once
// The display page the program's direct page-memory routines work on: false = page 0
// (segment A000h), true = page 1 (segment A800h). The flag is the window interpreter's;
// the swap files read and write the page it names.

#include <cstdint>

struct ActivePageState {
  bool activePageFlag = false;
};

extern ActivePageState activePage;

inline void ResetActivePage() {
  activePage = ActivePageState{};
}

// Segment of the page activePageFlag names.
inline std::uint16_t ActivePageSegment() {
  return activePage.activePageFlag ? 0xA800 : 0xA000;
}
