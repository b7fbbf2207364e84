/*
 * Turns the speaker's tones into encoded sound. Samples go from wave_ through resampler_ into the
 * queue fifo_, then in frames of the encoder's size through frame_ into context_, whose packets
 * gather in packets_. open comes first, then tone in order of time, then finish once. The first
 * error stays in error_ and stops further rendering; tone returns nothing, so finish is where it
 * comes out.
 */
#include "host/video/audio_encoder.h"

#include <algorithm>

namespace {

constexpr int kBitRate = 64000;
constexpr std::size_t kChunk = 4096;

// Rounds down: at 44100 Hz, 500 us is 22.05 samples and gives 22. Each index is taken from the
// absolute time, so the rounding does not add up over a long run.
std::uint64_t SampleIndexAt(std::uint64_t timeUs) {
  return timeUs * SquareWave::kSampleRateHz / 1'000'000;
}

}  // namespace

// Nothing was made unless the libraries were loaded.
AudioEncoder::~AudioEncoder() {
  if (frame_) Av().av_frame_free(&frame_);
  if (fifo_) Av().av_audio_fifo_free(fifo_);
  if (resampler_) Av().swr_free(&resampler_);
  if (context_) Av().avcodec_free_context(&context_);
}

// Keeps the first reason, as later ones may just follow from it. The constant false lets callers
// return the call itself.
bool AudioEncoder::fail(const std::string& reason) {
  if (error_.empty()) error_ = reason;
  return false;
}

bool AudioEncoder::open(VideoFormat format, std::string* error) {
  const bool mp4 = format == VideoFormat::Mp4;
  const char* name = mp4 ? "aac" : "libopus";
  const AVCodec* codec = Av().avcodec_find_encoder_by_name(name);
  context_ = codec ? Av().avcodec_alloc_context3(codec) : nullptr;
  frame_ = Av().av_frame_alloc();
  // context_ is null both without a codec and without memory, so the codec is tested first to tell
  // the two apart.
  int result = context_ && frame_ ? 0 : AVERROR(ENOMEM);
  if (!codec) {
    fail(std::string("FFmpeg's libraries have no ") + name + " encoder");
  } else if (result == 0) {
    // FFmpeg's AAC encoder takes planar floats and accepts the speaker's own rate; Opus has no
    // 44100 Hz mode, so its sound is really resampled.
    context_->sample_fmt = mp4 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
    context_->sample_rate = mp4 ? SquareWave::kSampleRateHz : 48000;
    context_->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    context_->bit_rate = kBitRate;
    context_->time_base = {1, context_->sample_rate};
    context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = Av().avcodec_open2(context_, codec, nullptr);
  }
  // The queue needs frame_size, which the encoder sets when it is opened.
  if (error_.empty() && result >= 0) {
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    result =
        Av().swr_alloc_set_opts2(&resampler_, &mono, context_->sample_fmt, context_->sample_rate,
                                 &mono, AV_SAMPLE_FMT_S16, SquareWave::kSampleRateHz, 0, nullptr);
    if (result >= 0) result = Av().swr_init(resampler_);
    fifo_ = result >= 0 ? Av().av_audio_fifo_alloc(context_->sample_fmt, 1, context_->frame_size)
                        : nullptr;
    if (result >= 0 && !fifo_) result = AVERROR(ENOMEM);
  }
  if (error_.empty() && result < 0) fail(std::string(name) + ": " + AvErrorText(result));
  // WebM cannot begin before time 0: the encoder's priming would push every stream later.
  // Its first samples (silence, when the run starts) make room for it instead.
  if (error_.empty() && !mp4) encodedPts_ = skipSamples_ = context_->initial_padding;
  if (error && !error_.empty()) *error = error_;
  return error_.empty();
}

void AudioEncoder::tone(std::uint64_t timeUs, double hz) {
  // The stretch before timeUs still belongs to the old pitch, so it is rendered before the pitch
  // changes.
  renderTo(SampleIndexAt(timeUs));
  wave_.setHz(hz);
}

// Renders the wave until sampleCount samples are done, through the resampler into the
// queue of the encoder's frames.
void AudioEncoder::renderTo(std::uint64_t sampleCount) {
  if (!error_.empty()) return;
  buffer_.resize(kChunk);
  std::vector<std::uint8_t> converted;
  while (samples_ < sampleCount) {
    // 10000 missing samples are done as 4096, 4096 and 1808.
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, sampleCount - samples_));
    wave_.render(buffer_.data(), n);
    samples_ += n;
    const std::uint8_t* in[] = {reinterpret_cast<const std::uint8_t*>(buffer_.data())};
    // An upper bound that counts what the resampler still holds, so the output fits.
    const int room = Av().swr_get_out_samples(resampler_, static_cast<int>(n));
    converted.resize(static_cast<std::size_t>(room) *
                     Av().av_get_bytes_per_sample(context_->sample_fmt));
    std::uint8_t* out[] = {converted.data()};
    const int made = Av().swr_convert(resampler_, out, room, in, static_cast<int>(n));
    if (made < 0) {
      fail(AvErrorText(made));
      return;
    }
    if (Av().av_audio_fifo_write(fifo_, reinterpret_cast<void**>(out), made) < made) {
      fail(AvErrorText(AVERROR(ENOMEM)));
      return;
    }
    if (!encodeFrames(false)) return;
  }
}

// Sends every whole frame the queue holds; with last, the rest as a frame filled up with
// silence, then the end of the stream.
bool AudioEncoder::encodeFrames(bool last) {
  const int frameSize = context_->frame_size;
  // The skip can spread over several calls: with 312 to drop and 100 queued, 212 remain for the
  // next call.
  const int skipped = std::min(skipSamples_, Av().av_audio_fifo_size(fifo_));
  Av().av_audio_fifo_drain(fifo_, skipped);
  skipSamples_ -= skipped;
  while (Av().av_audio_fifo_size(fifo_) >= frameSize ||
         (last && Av().av_audio_fifo_size(fifo_) > 0)) {
    Av().av_frame_unref(frame_);
    frame_->nb_samples = frameSize;
    frame_->format = context_->sample_fmt;
    frame_->sample_rate = context_->sample_rate;
    Av().av_channel_layout_copy(&frame_->ch_layout, &context_->ch_layout);
    // A new buffer for each frame, because the encoder may still hold a reference to the last one.
    int result = Av().av_frame_get_buffer(frame_, 0);
    if (result < 0) return fail(AvErrorText(result));
    // Silence goes in before the read, so a short last read leaves the rest of the frame silent.
    Av().av_samples_set_silence(frame_->data, 0, frameSize, 1, context_->sample_fmt);
    Av().av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), frameSize);
    frame_->pts = encodedPts_;
    encodedPts_ += frameSize;
    result = Av().avcodec_send_frame(context_, frame_);
    if (result < 0) return fail(AvErrorText(result));
    if (!packets_.receiveFrom(context_, &error_)) return false;
  }
  if (!last) return true;
  const int result = Av().avcodec_send_frame(context_, nullptr);
  if (result < 0) return fail(AvErrorText(result));
  return packets_.receiveFrom(context_, &error_);
}

bool AudioEncoder::finish(std::uint64_t endUs, std::string* error) {
  renderTo(SampleIndexAt(endUs));
  if (error_.empty()) {
    // What the resampler still holds.
    const int room = Av().swr_get_out_samples(resampler_, 0);
    // The extra byte keeps the vector from being empty, so data() can be passed on even when room
    // is 0.
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(std::max(room, 0)) *
                                       Av().av_get_bytes_per_sample(context_->sample_fmt) +
                                   1);
    std::uint8_t* out[] = {rest.data()};
    const int made = Av().swr_convert(resampler_, out, room, nullptr, 0);
    if (made > 0) Av().av_audio_fifo_write(fifo_, reinterpret_cast<void**>(out), made);
    // The result can be dropped, since each failure in there is also kept in error_.
    encodeFrames(true);
  }
  if (error && !error_.empty()) *error = error_;
  return error_.empty();
}
