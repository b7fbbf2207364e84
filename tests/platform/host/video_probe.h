#pragma once
// A video file as FFmpeg's own demuxers and decoders read it, for the tests of the video
// recordings: its streams, duration, chapters and subtitle packets, and the picture shown
// at a given time as the 640x350 screen it was made from, each pixel from its 2x2 block.

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

struct ProbedStream {
  AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
  AVCodecID codec = AV_CODEC_ID_NONE;
  int width = 0;
  int height = 0;
  AVRational sampleAspect{0, 1};
  std::string language;
  bool attached = false;  // a stream FFmpeg made for the chapters' own track
};

struct ProbedChapter {
  double start = 0;
  double end = 0;
  std::string title;
};

struct ProbedSubtitle {
  int stream = 0;
  double start = 0;
  double end = 0;
  std::string text;  // the cue text (for 3GPP timed text, without its length)
};

// One screen pixel from a 2x2 block: the mean luma and the block's chroma, as RGB.
struct BlockColor {
  double r, g, b;
};

class VideoProbe {
 public:
  ~VideoProbe();
  bool open(const std::string& path, std::string& error);

  double duration() const;
  std::vector<ProbedStream> streams() const;
  std::vector<ProbedChapter> chapters() const;
  // Every packet of the subtitle streams with text, read through the file (MP4 fills the
  // gaps between cues with empty ones).
  std::vector<ProbedSubtitle> subtitles();
  // The picture shown at seconds (the last frame that starts at or before), as 640x350.
  bool pictureAt(double seconds, std::vector<BlockColor>& pixels, std::string& error);

 private:
  AVFormatContext* file_ = nullptr;
};
