#pragma once
// An animated GIF of the display, fed with every published frame. Identical frames are
// merged into one longer frame, and each new frame stores only the rectangle that changed
// over the picture before it, with the 16 colours as the global or a local colour table.

#include <array>
#include <cstdint>
#include <string>

#include "host/output_file.h"
#include "machine/machine.h"

struct GifFileType;

class GifRecorder : public FrameSink {
 public:
  // Viewers play delays under 2/100 s as a tenth of a second, so frames that would be
  // shown for less are combined: the later picture replaces the earlier one.
  static constexpr std::int64_t kMinDelayCs = 2;
  // The format's longest delay; a longer still picture takes further frames.
  static constexpr std::int64_t kMaxDelayCs = 65535;

  GifRecorder() = default;
  ~GifRecorder() override;
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Creates the file under a temporary name; false with the reason in error.
  bool open(const std::string& hostPath, std::string* error);
  void frame(const Frame& picture, std::uint64_t timeUs) override;
  // Writes the last picture, shown until endUs, and the trailer, closes the file and gives it
  // its name; false with the reason when any part of the file could not be written (the
  // file is then removed and an old one of that name stays).
  bool finish(std::uint64_t endUs, std::string* error);
  // Images written so far (a picture longer than the longest delay counts more than once).
  int imagesWritten() const { return imagesWritten_; }

 private:
  // Centiseconds of GIF time at machine time timeUs, counted from the first frame.
  std::int64_t gifTimeCs(std::uint64_t timeUs) const;
  void writePending(std::uint64_t endUs);
  bool writeHeader(const Frame& first);
  bool writeImage(const Frame& picture, std::int64_t delayCs, bool wholePicture);
  bool fail(const std::string& reason);

  GifFileType* gif_ = nullptr;
  OutputFile file_;
  std::string path_;
  std::string error_;
  bool headerWritten_ = false;
  bool hasPending_ = false;
  bool hasShown_ = false;
  Frame pending_;  // the picture now being shown, not yet written
  Frame shown_;    // the canvas as the file's images so far leave it
  std::array<std::uint32_t, 16> globalColors_{};
  std::uint64_t firstUs_ = 0;
  std::int64_t writtenCs_ = 0;  // GIF time covered by the images written
  int imagesWritten_ = 0;
};
