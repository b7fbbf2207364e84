#pragma once
// The scan lines of a PCX picture of 1 bit per pixel in 1 or 4 planes, decoded one at a
// time into a one-row image block of the graphics library (width - 1, height - 1 = 0, then
// the four planes). The padding bytes at the end of each encoded plane line are dropped;
// a monochrome line is used for all four planes, so its set bits show in colour 15.
//
// The row image holds 1001 bytes, so at most 249 bytes of each plane: the pixels of a
// picture wider than 1992 are dropped. A run that goes past the end of a scan line goes
// on into the next line; a run of count 0 repeats nothing.

#include <array>
#include <cstdint>

// Where the encoded bytes come from.
class PcxByteSource {
 public:
  virtual ~PcxByteSource() = default;
  // The next byte; false at the end of the data.
  virtual bool next(std::uint8_t& byte) = 0;
};

inline constexpr int kRowImageBytes = 1001;
inline constexpr int kRowImagePlaneBytes = (kRowImageBytes - 4) / 4;  // 249

class PcxRows {
 public:
  // planes is 1 or 4, bytesPerLine at least ceil(width / 8), width at least 1.
  PcxRows(int planes, int bytesPerLine, int width);

  // Decodes the next scan line; false when the data ends before it is complete.
  bool decodeRow(PcxByteSource& in);
  // The row image of the last complete scan line.
  const std::uint8_t* rowImage() const { return image_.data(); }

 private:
  void store(std::uint8_t byte);
  void finishRow();

  int planes_;
  int bytesPerLine_;
  int keptBytes_;  // of each plane: ceil(width / 8), at most 249
  int linePos_ = 0;
  int runLeft_ = 0;
  std::uint8_t runByte_ = 0;
  std::array<std::uint8_t, kRowImageBytes> image_{};
};
