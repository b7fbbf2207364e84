#pragma once
// A picture of the screen taken from inside a run: the text screen's cells, the cursor and
// the composed picture at the first moment a condition holds, checked as the machine's
// clock moves on.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ega/ega.h"
#include "machine/machine.h"

// The text screen's cells (character, attribute, ...) row after row.
using TextCells = std::vector<std::uint8_t>;

inline TextCells CurrentCells() {
  const auto& memory = pc().ega().text().memory;
  return {memory.begin(), memory.begin() + 80 * 25 * 2};
}

// The text screen and the picture at the first moment the condition holds, checked as the
// machine's clock moves on.
class ScreenWhen : public ClockListener {
 public:
  ScreenWhen(Machine& machine, std::function<bool()> condition)
      : machine_(machine), condition_(std::move(condition)) {
    machine_.addClockListener(this);
  }
  ~ScreenWhen() override { machine_.removeClockListener(this); }
  ScreenWhen(const ScreenWhen&) = delete;
  ScreenWhen& operator=(const ScreenWhen&) = delete;

  void timeReached(std::uint64_t) override {
    if (taken || !condition_()) return;
    cells = CurrentCells();
    cursorColumn = pc().ega().text().cursorColumn + 1;
    cursorRow = pc().ega().text().cursorRow + 1;
    cursorHidden = pc().ega().text().cursorHidden;
    machine_.composeVisible(picture);
    taken = true;
  }
  std::uint8_t Char(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2]; }
  std::uint8_t Attr(int column, int row) const {
    return cells[((row - 1) * 80 + column - 1) * 2 + 1];
  }
  std::string Text(int row, int first, int last) const {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(Char(c, row));
    return s;
  }

  bool taken = false;
  TextCells cells;
  int cursorColumn = 0;
  int cursorRow = 0;
  bool cursorHidden = false;
  Frame picture;

 private:
  Machine& machine_;
  std::function<bool()> condition_;
};
