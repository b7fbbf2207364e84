/*
 * Renders the speaker's tone events into a WAV file as the run goes. open() writes a header with
 * zero lengths to reserve its place, each tone() fills the file up to its own moment, and finish()
 * adds the rest and rewrites the header. samples_ marks how far the sound has been written, and
 * the first failure stays in error_ until finish() reports it.
 */
#include "host/recorders/wav_writer.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kChannels = 1;
constexpr int kBytesPerSample = 2;
// The RIFF sizes are 32-bit: the data may not grow past this.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - WavWriter::kHeaderBytes;

// Converts from the absolute time, so rounding errors do not add up over many tones: 1,500,000 us
// is sample 66,150.
std::uint64_t SampleIndexAt(std::uint64_t timeUs) {
  return timeUs * SquareWave::kSampleRateHz / 1'000'000;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  // The array's fifth character is the terminating zero, which must not reach the file.
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::open(const std::string& hostPath, std::string* error) {
  path_ = hostPath;
  if (!output_.open(hostPath, error)) return false;
  if (writeHeader(0)) return true;
  if (error) *error = error_;
  return false;
}

void WavWriter::tone(std::uint64_t timeUs, double hz) {
  // The old tone has to be rendered up to this moment before the frequency changes.
  renderTo(SampleIndexAt(timeUs));
  wave_.setHz(hz);
}

void WavWriter::renderTo(std::uint64_t sampleCount) {
  // The file's samples are little-endian 16-bit, as they are in memory here.
  static_assert(std::endian::native == std::endian::little);
  static constexpr std::size_t kChunk = 16384;
  std::int16_t samples[kChunk];
  // The limit is 2,147,483,625 samples, about 13.5 hours.
  if (sampleCount > kMaxDataBytes / kBytesPerSample) {
    truncated_ = true;
    sampleCount = kMaxDataBytes / kBytesPerSample;
  }
  // A time at or before the end already written adds nothing.
  while (output_.file() && samples_ < sampleCount) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, sampleCount - samples_));
    wave_.render(samples, n);
    if (std::fwrite(samples, kBytesPerSample, n, output_.file()) != n) {
      fail(std::strerror(errno));
      return;
    }
    samples_ += n;
  }
}

bool WavWriter::writeHeader(std::uint32_t dataBytes) {
  std::vector<std::uint8_t> header;
  PutTag(header, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes: 1000 data bytes give 1036.
  PutLe(header, dataBytes + kHeaderBytes - 8, 4);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  PutLe(header, 16, 4);  // size of the format chunk
  PutLe(header, 1, 2);   // PCM
  PutLe(header, kChannels, 2);
  PutLe(header, SquareWave::kSampleRateHz, 4);
  PutLe(header, SquareWave::kSampleRateHz * kChannels * kBytesPerSample, 4);  // bytes a second
  PutLe(header, kChannels * kBytesPerSample, 2);  // bytes a sample frame
  PutLe(header, 8 * kBytesPerSample, 2);          // bits a sample
  PutTag(header, "data");
  PutLe(header, dataBytes, 4);
  // Seeking to the start lets the same code write the first header and later replace it.
  if (std::fseek(output_.file(), 0, SEEK_SET) == 0 &&
      std::fwrite(header.data(), 1, header.size(), output_.file()) == header.size())
    return true;
  fail(std::strerror(errno));
  return false;
}

void WavWriter::fail(const std::string& reason) {
  error_ = path_ + ": " + reason;
  output_.discard();
}

bool WavWriter::finish(std::uint64_t endUs, std::string* error) {
  renderTo(SampleIndexAt(endUs));
  if (output_.file()) writeHeader(static_cast<std::uint32_t>(samples_ * kBytesPerSample));
  // Commit comes before the truncation message is set, so a cut file is kept although finish()
  // returns false.
  if (error_.empty()) output_.commit(&error_);
  if (truncated_ && error_.empty())
    error_ = path_ + ": the run is longer than a WAV file holds; its end is cut";
  if (error && !error_.empty()) *error = error_;
  return error_.empty();
}
