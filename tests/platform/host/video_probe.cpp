/*
 * Reads a media file through one AVFormatContext, which open() fills and the other methods rely
 * on. duration(), streams() and chapters() just report what that context holds. subtitles() and
 * pictureAt() read packets and so move its shared read position; both seek first, which lets them
 * be called in either order. pictureAt() sets up a decoder for each call and turns the decoded
 * planes into screen pixels through ToRgb().
 */
#include "platform/host/video_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>

namespace {

double Seconds(std::int64_t ts, AVRational base) {
  return static_cast<double>(ts) * av_q2d(base);
}

// BT.709, limited range, back to 0..255.
BlockColor ToRgb(double y, double u, double v) {
  const double kr = 0.2126, kb = 0.0722;
  // Luma runs from 16 to 235 and chroma spans 224 steps around 128. Nothing is clamped: (63, 102,
  // 240) comes out as about 255.5 red and -0.2 blue.
  const double luma = (y - 16) / 219, cb = (u - 128) / 224, cr = (v - 128) / 224;
  const double r = luma + 2 * (1 - kr) * cr;
  const double b = luma + 2 * (1 - kb) * cb;
  // Luma is the weighted sum of the three channels, so green is what remains after red and blue,
  // divided by its own weight, 0.7152.
  const double g = (luma - kr * r - kb * b) / (1 - kr - kb);
  return {255 * r, 255 * g, 255 * b};
}

}  // namespace

VideoProbe::~VideoProbe() {
  // This does nothing when file_ is null, as it is before open() or after avformat_open_input()
  // fails.
  avformat_close_input(&file_);
}

bool VideoProbe::open(const std::string& path, std::string& error) {
  // The level is global to the process, so it also silences FFmpeg elsewhere.
  av_log_set_level(AV_LOG_QUIET);
  if (avformat_open_input(&file_, path.c_str(), nullptr, nullptr) < 0) {
    error = "libavformat cannot open " + path;
    return false;
  }
  if (avformat_find_stream_info(file_, nullptr) < 0) {
    error = "no stream information in " + path;
    return false;
  }
  return true;
}

double VideoProbe::duration() const {
  return static_cast<double>(file_->duration) / AV_TIME_BASE;
}

std::vector<ProbedStream> VideoProbe::streams() const {
  std::vector<ProbedStream> found;
  for (unsigned i = 0; i < file_->nb_streams; ++i) {
    const AVStream* stream = file_->streams[i];
    ProbedStream s;
    s.type = stream->codecpar->codec_type;
    s.codec = stream->codecpar->codec_id;
    s.width = stream->codecpar->width;
    s.height = stream->codecpar->height;
    // A zero numerator means the container gives no aspect ratio; the codec's parameters are used
    // then.
    s.sampleAspect = stream->sample_aspect_ratio.num ? stream->sample_aspect_ratio
                                                     : stream->codecpar->sample_aspect_ratio;
    if (const AVDictionaryEntry* language = av_dict_get(stream->metadata, "language", nullptr, 0))
      s.language = language->value;
    s.attached = stream->discard == AVDISCARD_ALL;
    found.push_back(s);
  }
  return found;
}

std::vector<ProbedChapter> VideoProbe::chapters() const {
  std::vector<ProbedChapter> found;
  for (unsigned i = 0; i < file_->nb_chapters; ++i) {
    const AVChapter* chapter = file_->chapters[i];
    ProbedChapter c{Seconds(chapter->start, chapter->time_base),
                    Seconds(chapter->end, chapter->time_base), ""};
    if (const AVDictionaryEntry* title = av_dict_get(chapter->metadata, "title", nullptr, 0))
      c.title = title->value;
    found.push_back(c);
  }
  return found;
}

std::vector<ProbedSubtitle> VideoProbe::subtitles() {
  std::vector<ProbedSubtitle> found;
  // Earlier reads may have left the position anywhere, so go back to the start to see every
  // packet.
  av_seek_frame(file_, -1, 0, AVSEEK_FLAG_BACKWARD);
  AVPacket* packet = av_packet_alloc();
  while (av_read_frame(file_, packet) >= 0) {
    const AVStream* stream = file_->streams[packet->stream_index];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE && stream->discard != AVDISCARD_ALL) {
      std::string text(reinterpret_cast<const char*>(packet->data),
                       static_cast<std::size_t>(packet->size));
      // A 3GPP timed text sample starts with a big-endian 16-bit length: 00 05 means five bytes of
      // text. Cutting at that length also drops any style boxes behind the text, and a gap filler
      // of 00 00 becomes empty and is skipped below.
      if (stream->codecpar->codec_id == AV_CODEC_ID_MOV_TEXT && text.size() >= 2) {
        const std::size_t length =
            static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
        text = text.substr(2, length);
      }
      if (!text.empty())
        found.push_back({packet->stream_index, Seconds(packet->pts, stream->time_base),
                         Seconds(packet->pts + packet->duration, stream->time_base), text});
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  return found;
}

bool VideoProbe::pictureAt(double seconds, std::vector<BlockColor>& pixels, std::string& error) {
  const int index = av_find_best_stream(file_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (index < 0) {
    error = "no video stream";
    return false;
  }
  AVStream* stream = file_->streams[index];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!decoder || avcodec_parameters_to_context(decoder, stream->codecpar) < 0 ||
      avcodec_open2(decoder, codec, nullptr) < 0) {
    avcodec_free_context(&decoder);
    error = "no decoder for the video stream";
    return false;
  }
  const auto target = static_cast<std::int64_t>(seconds / av_q2d(stream->time_base));
  // Decoding has to begin at a keyframe, so seek to one at or before the target and decode forward
  // from there.
  av_seek_frame(file_, index, target, AVSEEK_FLAG_BACKWARD);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  AVFrame* shown = av_frame_alloc();
  bool have = false, past = false;
  while (!past && av_read_frame(file_, packet) >= 0) {
    if (packet->stream_index == index && avcodec_send_packet(decoder, packet) >= 0) {
      while (!past && avcodec_receive_frame(decoder, frame) >= 0) {
        // With pictures at 0 and 1200 and a target of 1100, the first is kept in shown and the
        // second ends the search.
        if (frame->best_effort_timestamp > target) {
          past = true;
        } else {
          // av_frame_move_ref() overwrites its destination without releasing it, so the previous
          // picture's buffers would leak without this.
          av_frame_unref(shown);
          av_frame_move_ref(shown, frame);
          have = true;
        }
      }
    }
    av_packet_unref(packet);
  }
  if (have && shown->format == AV_PIX_FMT_YUV420P && shown->width == 1280 && shown->height == 700) {
    pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Rows are linesize bytes apart, which can exceed the width. Screen pixel (3, 2) averages
        // luma columns 6 and 7 of rows 4 and 5; the chroma planes are already 640x350, so it takes
        // their column 3 of row 2.
        const std::uint8_t* row0 = shown->data[0] + 2 * y * shown->linesize[0] + 2 * x;
        const std::uint8_t* row1 = row0 + shown->linesize[0];
        const double luma = (row0[0] + row0[1] + row1[0] + row1[1]) / 4.0;
        pixels[y * 640 + x] = ToRgb(luma, shown->data[1][y * shown->linesize[1] + x],
                                    shown->data[2][y * shown->linesize[2] + x]);
      }
    }
  } else {
    error = have ? "the picture is not 1280x700 in YUV 4:2:0" : "no picture at that time";
    have = false;
  }
  av_frame_free(&shown);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  return have;
}
