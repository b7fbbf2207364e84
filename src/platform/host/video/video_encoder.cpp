/*
 * Encodes pictures as H.264 or VP9, each stamped with its time in milliseconds and shown until the
 * next. After open, encode and repeatAsKeyframe are called in order of time, then finish. frame_
 * keeps the last picture in YUV between calls: encode converts just the rows that need it, and
 * repeatAsKeyframe sends it as it is. How long a picture lasts is known when the next one comes,
 * so finish fills in the durations.
 */
#include "host/video/video_encoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/video/yuv_picture.h"

namespace {

// Keyframes at least this often (in frames); chapters start with one as well.
constexpr int kKeyframeInterval = 250;

struct CodecChoice {
  const char* encoder;
  // A constant quality that keeps every colour well within half the step between two EGA
  // levels of a channel, at speeds that encode the lecture in a small part of its length.
  std::vector<std::pair<const char*, const char*>> options;
};

// forced-idr makes a requested keyframe one where decoding can start afresh. For VP9, a bit rate
// of 0 makes crf a pure quality target, and no lag lets each picture out without waiting for later
// ones.
CodecChoice ChoiceFor(VideoFormat format) {
  if (format == VideoFormat::Mp4)
    return {"libx264",
            {{"preset", "superfast"}, {"tune", "animation"}, {"crf", "16"}, {"forced-idr", "1"}}};
  return {"libvpx-vp9",
          {{"deadline", "realtime"},
           {"cpu-used", "8"},
           {"tune-content", "screen"},
           {"crf", "16"},
           {"b", "0"},
           {"lag-in-frames", "0"}}};
}

// Rounds to the nearest: 1499 us gives 1, 1500 us gives 2.
std::int64_t Milliseconds(std::uint64_t timeUs) {
  return static_cast<std::int64_t>((timeUs + 500) / 1000);
}

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

// Nothing was made unless the libraries were loaded.
VideoEncoder::~VideoEncoder() {
  if (frame_) Av().av_frame_free(&frame_);
  if (context_) Av().avcodec_free_context(&context_);
}

bool VideoEncoder::open(VideoFormat format, std::string* error) {
  const CodecChoice choice = ChoiceFor(format);
  const AVCodec* codec = Av().avcodec_find_encoder_by_name(choice.encoder);
  if (!codec)
    return Fail(error, std::string("FFmpeg's libraries have no ") + choice.encoder + " encoder");
  context_ = Av().avcodec_alloc_context3(codec);
  frame_ = Av().av_frame_alloc();
  if (!context_ || !frame_) return Fail(error, AvErrorText(AVERROR(ENOMEM)));
  context_->width = kVideoWidth;
  context_->height = kVideoHeight;
  context_->pix_fmt = AV_PIX_FMT_YUV420P;
  context_->time_base = kTimeBase;
  context_->framerate = {0, 1};  // variable
  context_->sample_aspect_ratio = kSampleAspect;
  context_->gop_size = kKeyframeInterval;
  // finish relies on this: packets then come in the order they are shown.
  context_->max_b_frames = 0;
  // Players turn YUV back into RGB by these tags, so they must agree with the conversion in
  // WriteYuvRows.
  context_->color_range = AVCOL_RANGE_MPEG;
  context_->colorspace = AVCOL_SPC_BT709;
  context_->color_primaries = AVCOL_PRI_BT709;
  context_->color_trc = AVCOL_TRC_IEC61966_2_1;
  context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // One thread: the least work in all, which is what a recording should cost.
  context_->thread_count = 1;
  AVDictionary* options = nullptr;
  for (const auto& [name, value] : choice.options) Av().av_dict_set(&options, name, value, 0);
  const int opened = Av().avcodec_open2(context_, codec, &options);
  // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed before the
  // result is looked at, on failure too.
  Av().av_dict_free(&options);
  if (opened < 0) return Fail(error, std::string(choice.encoder) + ": " + AvErrorText(opened));
  frame_->format = context_->pix_fmt;
  frame_->width = context_->width;
  frame_->height = context_->height;
  const int allocated = Av().av_frame_get_buffer(frame_, 0);
  if (allocated < 0) return Fail(error, AvErrorText(allocated));
  return true;
}

bool VideoEncoder::encode(const Frame& picture, std::uint64_t timeUs, bool keyframe,
                          std::string* error) {
  const std::int64_t pts = Milliseconds(timeUs);
  if (pts <= lastPts_) return true;
  // The encoder may still refer to this buffer. If so, frame_ gets a copy with the same content,
  // so rows not converted again still show the last picture.
  const int ready = Av().av_frame_make_writable(frame_);
  if (ready < 0) return Fail(error, AvErrorText(ready));
  std::bitset<Frame::kHeight> rows = picture.changedRows;
  // changedRows is enough only while the colours stay the same; with a different rgb, or nothing
  // in frame_ yet, every row is converted.
  if (!hasPicture_ || picture.rgb != lastRgb_) rows.set();
  const YuvPlanes planes{frame_->data[0],     frame_->data[1],     frame_->data[2],
                         frame_->linesize[0], frame_->linesize[1], frame_->linesize[2]};
  WriteYuvRows(picture, rows, planes);
  lastRgb_ = picture.rgb;
  hasPicture_ = true;
  return send(pts, keyframe, error);
}

bool VideoEncoder::repeatAsKeyframe(std::uint64_t timeUs, std::string* error) {
  const std::int64_t pts = Milliseconds(timeUs);
  // Before the first picture there is nothing to repeat, and timestamps have to rise; neither
  // counts as an error.
  if (!hasPicture_ || pts <= lastPts_) return true;
  const int ready = Av().av_frame_make_writable(frame_);
  if (ready < 0) return Fail(error, AvErrorText(ready));
  return send(pts, true, error);
}

bool VideoEncoder::send(std::int64_t pts, bool keyframe, std::string* error) {
  frame_->pts = pts;
  frame_->pict_type = keyframe ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  lastPts_ = pts;
  ++frames_;
  const int sent = Av().avcodec_send_frame(context_, frame_);
  if (sent < 0) return Fail(error, AvErrorText(sent));
  return packets_.receiveFrom(context_, error);
}

bool VideoEncoder::finish(std::uint64_t endUs, std::string* error) {
  // A null frame ends the stream and makes the encoder give out what it still holds.
  const int sent = Av().avcodec_send_frame(context_, nullptr);
  if (sent < 0) return Fail(error, AvErrorText(sent));
  if (!packets_.receiveFrom(context_, error)) return false;
  // Without B-frames the packets come in the order they are shown: each lasts until the
  // next, the last until the end.
  std::vector<AVPacket*>& packets = packets_.packets();
  const std::int64_t endMs = Milliseconds(endUs);
  for (std::size_t i = 0; i < packets.size(); ++i) {
    const std::int64_t next = i + 1 < packets.size() ? packets[i + 1]->pts : endMs;
    // Pictures at 0, 40 and 100 ms with the end at 250 ms last 40, 60 and 150 ms. The minimum of 1
    // covers an end that is not after the last picture.
    packets[i]->duration = std::max<std::int64_t>(next - packets[i]->pts, 1);
  }
  return true;
}
