#pragma once
// PCX pictures for the slide tool: the header read for a picture's size and kind, and the
// picture drawn on the screen row by row in copy mode, clipped to the viewport, in the
// display's current palette. The screen's last row (y 349) is never drawn.
//

#include <cstdint>
#include <string_view>

// Status codes of both operations.
inline constexpr int kPcxOk = 0;
inline constexpr int kPcxNotFound = 1;   // the file does not exist (DOS error 2)
inline constexpr int kPcxFileError = 2;  // any other file error, a file shorter than its header
// Drawing only: not 1 bit in 1 or 4 planes, or a header with no picture in it (width or
// height below 1, encoded lines shorter than the width).
inline constexpr int kPcxCannotDraw = 4;

enum PcxKind : std::uint8_t {
  kPcxMonochrome = 0,  // 1 plane of 1 bit
  kPcx16Colours = 1,   // 4 planes of 1 bit
  kPcx256Colours = 2,  // 1 plane of 8 bits
};

struct PcxInfo {
  std::int16_t pictureWidth = 0;   // Xmax - Xmin + 1
  std::int16_t pictureHeight = 0;  // Ymax - Ymin + 1
  std::uint8_t kind = 0;           // a PcxKind; unchanged for any other combination
};

// Reads the header into info (also after a short read, when the values mean nothing; not
// when the file cannot be opened).
int readPcxInfo(std::string_view fileName, PcxInfo& info);

// Draws the picture with its top-left corner at screen point (x, y); the file is erased
// afterwards when eraseAfter is set. A file that ends within the picture draws its
// complete rows and succeeds.
int drawPcx(std::string_view fileName, int x, int y, bool eraseAfter);
