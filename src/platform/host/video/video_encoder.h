#pragma once
// The picture stream of a video: H.264 (for MP4) or VP9 (for WebM), 1280x700 with a sample
// aspect ratio that shows it at 4:3, one frame for each picture that changed, stamped
// with its own time of the run's clock in milliseconds (a variable frame rate). Only the
// rows a picture marks as changed are converted again. Packets are kept until the end.

#include <array>
#include <cstdint>
#include <string>

#include "ega/frame.h"
#include "host/video/av_support.h"

enum class VideoFormat { Mp4, Webm };

class VideoEncoder {
 public:
  // The stream's time base: milliseconds.
  static constexpr AVRational kTimeBase = {1, 1000};
  // 1280x700 shown as 933x700: 4:3.
  static constexpr AVRational kSampleAspect = {35, 48};

  VideoEncoder() = default;
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  bool open(VideoFormat format, std::string* error);
  // Encodes picture as shown from timeUs on; a keyframe when asked (a chapter starts). A
  // picture in the same millisecond as the one before replaces nothing and is left out.
  bool encode(const Frame& picture, std::uint64_t timeUs, bool keyframe, std::string* error);
  // The current picture again at timeUs, as a keyframe.
  bool repeatAsKeyframe(std::uint64_t timeUs, std::string* error);
  // Ends the stream; the last picture lasts until endUs.
  bool finish(std::uint64_t endUs, std::string* error);

  const AVCodecContext* context() const { return context_; }
  PacketList& packets() { return packets_; }
  const PacketList& packets() const { return packets_; }
  int framesEncoded() const { return frames_; }

 private:
  bool send(std::int64_t pts, bool keyframe, std::string* error);

  AVCodecContext* context_ = nullptr;
  AVFrame* frame_ = nullptr;
  PacketList packets_;
  bool hasPicture_ = false;
  std::array<std::uint32_t, 16> lastRgb_{};  // the colours of the picture the frame holds
  std::int64_t lastPts_ = -1;
  int frames_ = 0;
};
