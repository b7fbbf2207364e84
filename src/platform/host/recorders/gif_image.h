#pragma once
// One image of the animated GIF: the smallest rectangle holding every pixel whose colour
// differs between the canvas (the picture the images before leave) and the new picture,
// and the values its pixels store: a colour's place in the colour table, or transparent
// where the canvas already shows the colour. A pixel that did not change may be either,
// and which compresses better depends on the picture, so two choices are offered:
// transparent wherever possible, and the fewest runs of one value.

#include <array>
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

#include "ega/frame.h"

struct GifImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> transparentValues;  // transparent wherever a pixel may be
  std::size_t transparentRuns = 0;              // runs of one value in it (about)
  std::size_t fewestRuns = 0;                   // runs of one value in the other choice
  int transparent = -1;  // the transparent value; -1 when no pixel may be transparent
  int maxValue = 0;      // the largest value stored

  // Finds the rectangle among the rows given (the whole picture without a canvas); false
  // when no pixel changed colour.
  bool findChange(const Frame* canvas, const Frame& picture,
                  const std::bitset<Frame::kHeight>& rows);
  // The pixels' values, with place[i] the table place of palette colour i; the transparent
  // value is the first place that no colour of a changed pixel takes.
  void fill(const Frame* canvas, const Frame& picture, const std::array<int, 16>& place);
  // The values of the other choice: as few runs as possible.
  const std::vector<std::uint8_t>& runValues();

 private:
  // The columns of a row of the rectangle from the first to the last changed pixel; in a
  // row without a change, from width to width - 1.
  struct Span {
    int first;
    int last;
  };

  void markPixels(const Frame* canvas, const Frame& picture);
  void fillTransparent(const std::array<int, 16>& place);
  void chooseRuns(const std::array<int, 16>& place);
  std::size_t transparentRun(std::size_t from) const;

  // Whether a pixel of canvas colour c that now has colour n looks the same, at c << 4 | n.
  std::array<bool, 256> unchanged_{};
  std::vector<Span> spans_;  // per row of the rectangle
  // Per pixel: its palette colour, with kUnchangedBit where the canvas shows it already.
  std::vector<std::uint8_t> pixels_;
  // The runs of the other choice, each a value and a length, and the values once asked for.
  std::vector<std::pair<std::uint8_t, std::uint32_t>> runs_;
  std::vector<std::uint8_t> runValues_;
  std::uint32_t seen_ = 0;  // a bit for every such value that occurs
};
