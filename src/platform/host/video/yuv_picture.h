#pragma once
// The screen as a picture of the video: 640x350 scaled by exactly 2 to 1280x700 in YUV
// 4:2:0, so that each 2x2 block of luma and its one pair of chroma samples is one screen
// pixel and no colour bleeds into its neighbour. Colours are converted with the BT.709
// matrix to the limited (16-235) range, as the video is tagged.

#include <bitset>
#include <cstdint>

#include "ega/frame.h"

struct YuvColor {
  std::uint8_t y;
  std::uint8_t u;  // Cb
  std::uint8_t v;  // Cr
};

// 0xRRGGBB in BT.709, limited range.
YuvColor RgbToYuv(std::uint32_t rgb);

struct YuvPlanes {
  std::uint8_t* y;
  std::uint8_t* u;
  std::uint8_t* v;
  int yStride;
  int uStride;
  int vStride;
};

inline constexpr int kVideoWidth = 2 * Frame::kWidth;
inline constexpr int kVideoHeight = 2 * Frame::kHeight;

// Writes the screen rows of picture that rows marks into planes.
void WriteYuvRows(const Frame& picture, const std::bitset<Frame::kHeight>& rows,
                  const YuvPlanes& planes);
