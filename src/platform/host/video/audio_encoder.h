#pragma once
// The sound track of a video: the speaker as the WAV recording has it (the square wave of
// each tone at 44100 Hz, silence between), converted to what the encoder takes and encoded
// as AAC (for MP4) or Opus at 48000 Hz (for WebM). Sample 0 is the run's time 0, so the
// sound keeps in step with the pictures. Packets are kept until the end.

#include <cstdint>
#include <string>
#include <vector>

#include "host/square_wave.h"
#include "host/video/av_support.h"
#include "host/video/video_encoder.h"
#include "speaker/speaker.h"

struct AVAudioFifo;

class AudioEncoder : public AudioSink {
 public:
  AudioEncoder() = default;
  ~AudioEncoder() override;
  AudioEncoder(const AudioEncoder&) = delete;
  AudioEncoder& operator=(const AudioEncoder&) = delete;

  bool open(VideoFormat format, std::string* error);
  void tone(std::uint64_t timeUs, double hz) override;
  // Encodes the sound up to endUs and ends the stream; false with the first error met.
  bool finish(std::uint64_t endUs, std::string* error);

  const AVCodecContext* context() const { return context_; }
  PacketList& packets() { return packets_; }
  const PacketList& packets() const { return packets_; }

 private:
  void renderTo(std::uint64_t sampleCount);
  bool encodeFrames(bool last);
  bool fail(const std::string& reason);

  AVCodecContext* context_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  AVFrame* frame_ = nullptr;
  PacketList packets_;
  SquareWave wave_;
  std::uint64_t samples_ = 0;    // rendered, at the speaker's rate
  std::int64_t encodedPts_ = 0;  // samples sent to the encoder, at its rate
  int skipSamples_ = 0;          // first samples left out
  std::vector<std::int16_t> buffer_;
  std::string error_;
};
