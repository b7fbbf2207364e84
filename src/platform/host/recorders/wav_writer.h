#pragma once
// A WAV file of the speaker: 44100 Hz, mono, 16-bit PCM, the square wave of each tone
// event and silence between them, covering the run's clock from 0 to its end. Samples are
// written as the run goes; finish() puts the lengths into the header.

#include <cstdint>
#include <string>

#include "host/output_file.h"
#include "host/square_wave.h"
#include "speaker/speaker.h"

class WavWriter : public AudioSink {
 public:
  static constexpr int kHeaderBytes = 44;

  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates the file under a temporary name; false with the reason in error.
  bool open(const std::string& hostPath, std::string* error);
  void tone(std::uint64_t timeUs, double hz) override;
  // Writes the samples up to endUs, completes the header, closes the file and gives it its
  // name; false with the reason when any part of the file could not be written (the file is
  // then removed and an old one of that name stays). A run too long for the format is cut
  // at the format's end and reported, but kept.
  bool finish(std::uint64_t endUs, std::string* error);

 private:
  // Writes samples of the current tone until the file holds sampleCount of them.
  void renderTo(std::uint64_t sampleCount);
  bool writeHeader(std::uint32_t dataBytes);
  void fail(const std::string& reason);

  OutputFile output_;
  std::string path_;
  std::string error_;
  SquareWave wave_;
  std::uint64_t samples_ = 0;
  bool truncated_ = false;
};
