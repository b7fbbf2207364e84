#pragma once
// An animated GIF of the display, fed with every published frame. Identical frames are
// merged into one longer frame; each new image holds only the rectangle of pixels whose
// colour changed, with the unchanged ones inside it transparent. Colours get places in the
// global colour table as they first appear (the table is written when the file is
// complete); a frame whose colours no longer fit there carries a local table.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "host/output_file.h"
#include "host/recorders/gif_image.h"
#include "host/recorders/gif_lzw.h"
#include "machine/machine.h"

class GifRecorder : public FrameSink {
 public:
  // Viewers play delays under 2/100 s as a tenth of a second, so frames that would be
  // shown for less are combined: the later picture replaces the earlier one.
  static constexpr std::int64_t kMinDelayCs = 2;
  // The format's longest delay; a longer still picture takes further frames.
  static constexpr std::int64_t kMaxDelayCs = 65535;
  static constexpr int kGlobalColors = 256;

  GifRecorder() = default;
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Creates the file under a temporary name; false with the reason in error.
  bool open(const std::string& hostPath, std::string* error);
  void frame(const Frame& picture, std::uint64_t timeUs) override;
  // Writes the last picture, shown until endUs, the trailer and the colour table, closes the
  // file and gives it its name; false with the reason when any part of the file could not be
  // written (the file is then removed and an old one of that name stays).
  bool finish(std::uint64_t endUs, std::string* error);
  // Images written so far (a picture longer than the longest delay counts more than once).
  int imagesWritten() const { return imagesWritten_; }
  std::uint64_t bytesWritten() const { return bytesWritten_; }

 private:
  // Centiseconds of GIF time at machine time timeUs, counted from the first frame.
  std::int64_t gifTimeCs(std::uint64_t timeUs) const;
  void writePending(std::uint64_t endUs);
  void encodeSmaller();
  void addDelay(std::int64_t delayCs);
  void startImage(bool globalColors);
  bool globalPlaces(std::array<int, 16>& place);
  void flushLast();
  void write(const void* data, std::size_t size);
  bool fail(const std::string& reason);

  OutputFile output_;
  std::string path_;
  std::string error_;
  bool hasPending_ = false;
  bool hasCanvas_ = false;
  Frame pending_;                      // the picture now being shown, not yet written
  Frame canvas_;                       // the picture the file's images so far leave
  std::bitset<Frame::kHeight> dirty_;  // rows where pending_ may differ from canvas_
  std::vector<std::uint32_t> globalColors_;
  std::vector<std::uint8_t> last_;  // the newest image, held back so its delay can grow
  std::int64_t lastDelayCs_ = 0;
  GifImage image_;
  std::vector<std::uint8_t> other_;  // image data of the second choice
  GifLzwEncoder lzw_;
  std::uint64_t firstUs_ = 0;
  std::int64_t writtenCs_ = 0;  // GIF time covered by the images written
  int imagesWritten_ = 0;
  std::uint64_t bytesWritten_ = 0;
};
