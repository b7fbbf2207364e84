/*
 * Muxes a finished recording into one MP4 or WebM file. WriteVideoFile sets up the streams and
 * chapters, writes the header, gathers the encoders' packets and newly made subtitle packets into
 * one list, and has WritePackets sort and write them before the trailer. The order is fixed:
 * streams must exist before the header, and packet times can be converted only after it, when the
 * streams' time bases are settled. Output closes and frees the file on each way out, while the
 * packets stay owned by their PacketLists.
 */
#include "host/video/video_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/markup_text.h"

namespace {

// The unit of chapter and subtitle times; timeline values in microseconds are divided by 1000 to
// fit it.
constexpr AVRational kMilliseconds = {1, 1000};

// The sample description of a 3GPP timed-text track (after its data reference index):
// display flags, centred at the bottom, no background, an empty box, the default style (font
// 1, 18 pixels, white) and a font table naming font 1.
const std::uint8_t kTimedTextDescription[] = {
    0,    0,    0,    0,  // display flags
    1,    0xFF,           // horizontal and vertical justification: centre, bottom
    0,    0,    0,    0,  // background colour (RGBA)
    0,    0,    0,    0,    0,   0,   0,   0,    // text box: top, left, bottom, right
    0,    0,    0,    0,                         // style record: first and last character
    0,    1,                                     // font
    0,                                           // face: plain
    18,                                          // size
    0xFF, 0xFF, 0xFF, 0xFF,                      // text colour (RGBA)
    0,    0,    0,    18,   'f', 't', 'a', 'b',  // font table box: size and type
    0,    1,                                     // one font
    0,    1,    5,    'S',  'e', 'r', 'i', 'f',  // font 1
};

// Puts newlines between lines and none at the end: "a" and "b" give "a\nb".
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Owns the format context and with it the streams, chapters and metadata, so an early return needs
// no cleanup. The file is closed first because its handle is reached through the context.
// avio_closep also clears that pointer, so a file WriteVideoFile has already closed is not closed
// twice.
struct Output {
  AVFormatContext* context = nullptr;
  ~Output() {
    if (!context) return;
    if (context->pb) Av().avio_closep(&context->pb);
    Av().avformat_free_context(context);
  }
};

// Returns false so that a caller can store the reason and leave in one statement; error may be
// null.
bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

// The stream belongs to the file from its creation, so returning null on a failed copy leaks
// nothing. The time base set here is a request that the muxer may change when it writes the
// header.
AVStream* AddCodedStream(AVFormatContext* file, const AVCodecContext* encoder) {
  AVStream* stream = Av().avformat_new_stream(file, nullptr);
  if (!stream || Av().avcodec_parameters_from_context(stream->codecpar, encoder) < 0)
    return nullptr;
  stream->time_base = encoder->time_base;
  return stream;
}

// No encoder stands behind the subtitles, so the codec parameters are filled in by hand. The
// language is a three-letter code.
AVStream* AddSubtitleStream(AVFormatContext* file, VideoFormat format, const char* language,
                            const char* title) {
  AVStream* stream = Av().avformat_new_stream(file, nullptr);
  if (!stream) return nullptr;
  stream->codecpar->codec_type = AVMEDIA_TYPE_SUBTITLE;
  stream->time_base = kMilliseconds;
  if (format == VideoFormat::Mp4) {
    stream->codecpar->codec_id = AV_CODEC_ID_MOV_TEXT;
    const std::size_t size = sizeof kTimedTextDescription;
    // The buffer comes from FFmpeg's allocator because the context frees it along with the stream.
    // The zeroed padding after the data is required by FFmpeg and is not counted in
    // extradata_size.
    stream->codecpar->extradata =
        static_cast<std::uint8_t*>(Av().av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!stream->codecpar->extradata) return nullptr;
    std::copy(std::begin(kTimedTextDescription), std::end(kTimedTextDescription),
              stream->codecpar->extradata);
    stream->codecpar->extradata_size = static_cast<int>(size);
  } else {
    stream->codecpar->codec_id = AV_CODEC_ID_WEBVTT;
  }
  Av().av_dict_set(&stream->metadata, "language", language, 0);
  Av().av_dict_set(&stream->metadata, "title", title, 0);
  return stream;
}

bool AddChapters(AVFormatContext* file, const std::vector<Chapter>& chapters) {
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    auto* chapter = static_cast<AVChapter*>(Av().av_mallocz(sizeof(AVChapter)));
    auto** grown = static_cast<AVChapter**>(
        Av().av_realloc_array(file->chapters, file->nb_chapters + 1, sizeof(AVChapter*)));
    if (!chapter || !grown) {
      Av().av_free(chapter);
      return false;
    }
    file->chapters = grown;
    file->chapters[file->nb_chapters++] = chapter;
    chapter->id = static_cast<std::int64_t>(i + 1);
    chapter->time_base = kMilliseconds;
    // Start and end are cut to milliseconds in the same way, so chapters that meet in microseconds
    // still meet: 1234567 us becomes 1234 on both sides.
    chapter->start = static_cast<std::int64_t>(chapters[i].startUs / 1000);
    chapter->end = static_cast<std::int64_t>(chapters[i].endUs / 1000);
    Av().av_dict_set(&chapter->metadata, "title", chapters[i].title.c_str(), 0);
  }
  return true;
}

// A packet of the subtitle stream for one cue; null when memory runs out.
AVPacket* CuePacket(VideoFormat format, const std::vector<std::string>& lines, const Cue& cue,
                    int streamIndex) {
  const std::string data = SubtitlePacket(format, lines);
  AVPacket* packet = Av().av_packet_alloc();
  if (!packet || Av().av_new_packet(packet, static_cast<int>(data.size())) < 0) {
    Av().av_packet_free(&packet);
    return nullptr;
  }
  std::copy(data.begin(), data.end(), packet->data);
  packet->pts = packet->dts = static_cast<std::int64_t>(cue.startUs / 1000);
  // The duration is taken between the cut times, which keeps the end exact. A cue from 1500900 to
  // 3200100 us gets pts 1500 and duration 1700, ending at 3200; cutting the difference itself
  // would give 1699.
  packet->duration = static_cast<std::int64_t>(cue.endUs / 1000) - packet->pts;
  packet->stream_index = streamIndex;
  // Each cue stands alone, so a player may start reading at any of them.
  packet->flags |= AV_PKT_FLAG_KEY;
  return packet;
}

// A borrowed packet with the unit its times are in until WritePackets converts them.
struct Timed {
  AVPacket* packet;
  AVRational timeBase;
};

// Every packet of the file in the order of its time, each rescaled to its stream.
bool WritePackets(AVFormatContext* file, std::vector<Timed>& all, std::string* error) {
  // Times in different units are compared exactly: 1000 in milliseconds equals 48000 in 1/48000 s.
  // The stable sort keeps packets of equal time in the order they were gathered: pictures, sound,
  // then subtitles.
  std::stable_sort(all.begin(), all.end(), [](const Timed& a, const Timed& b) {
    return Av().av_compare_ts(a.packet->dts, a.timeBase, b.packet->dts, b.timeBase) < 0;
  });
  for (Timed& timed : all) {
    // This changes the packet in place, and writing it then hands its data to the muxer and leaves
    // it blank. A set of packets can therefore be written once only.
    Av().av_packet_rescale_ts(timed.packet, timed.timeBase,
                              file->streams[timed.packet->stream_index]->time_base);
    const int written = Av().av_interleaved_write_frame(file, timed.packet);
    if (written < 0) return Fail(error, AvErrorText(written));
  }
  // A null packet flushes what the muxer still holds back for interleaving, so an error there is
  // reported before the trailer.
  const int flushed = Av().av_interleaved_write_frame(file, nullptr);
  return flushed >= 0 || Fail(error, AvErrorText(flushed));
}

}  // namespace

std::string SubtitlePacket(VideoFormat format, const std::vector<std::string>& lines) {
  if (format == VideoFormat::Webm) return EscapeMarkup(Join(lines), Markup::WebVtt);
  // The length field has 16 bits, so the text is limited to 65535 bytes. It counts bytes, not
  // characters: 300 bytes are written as 0x01 0x2C.
  const std::string text = Join(lines).substr(0, 0xFFFF);
  std::string packet;
  packet += static_cast<char>(text.size() >> 8);
  packet += static_cast<char>(text.size() & 0xFF);
  return packet + text;
}

// Needs the libraries loaded and both encoders finished, since it reads their contexts and uses up
// their packets.
bool WriteVideoFile(const std::string& path, const VideoFileParts& parts, std::string* error) {
  const bool mp4 = parts.format == VideoFormat::Mp4;
  Output out;
  // The container is named outright because the path is a temporary name that need not show the
  // format.
  int result = Av().avformat_alloc_output_context2(&out.context, nullptr, mp4 ? "mp4" : "webm",
                                                   path.c_str());
  if (result < 0) return Fail(error, AvErrorText(result));
  AVFormatContext* file = out.context;
  AVStream* video = AddCodedStream(file, parts.video->context());
  AVStream* audio = AddCodedStream(file, parts.audio->context());
  AVStream* russian = AddSubtitleStream(file, parts.format, "rus", "Русский");
  AVStream* english = parts.timeline->hasEnglish()
                          ? AddSubtitleStream(file, parts.format, "eng", "English")
                          : nullptr;
  // A missing English stream is an error only when the timeline has English text; otherwise null
  // means that the track is left out.
  if (!video || !audio || !russian || (parts.timeline->hasEnglish() && !english) ||
      !AddChapters(file, parts.timeline->chapters()))
    return Fail(error, AvErrorText(AVERROR(ENOMEM)));
  video->sample_aspect_ratio = VideoEncoder::kSampleAspect;
  Av().av_dict_set(&file->metadata, "title", "quintor", 0);

  result = Av().avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (result < 0) return Fail(error, AvErrorText(result));
  AVDictionary* options = nullptr;
  // Moves the MP4 index to the front of the file when it is completed, so a player can start
  // before it has read the whole file.
  if (mp4) Av().av_dict_set(&options, "movflags", "+faststart", 0);
  result = Av().avformat_write_header(file, &options);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
  // before the result is looked at.
  Av().av_dict_free(&options);
  if (result < 0) return Fail(error, AvErrorText(result));

  std::vector<Timed> all;
  for (AVPacket* packet : parts.video->packets().packets()) {
    packet->stream_index = video->index;
    all.push_back({packet, VideoEncoder::kTimeBase});
  }
  for (AVPacket* packet : parts.audio->packets().packets()) {
    packet->stream_index = audio->index;
    all.push_back({packet, parts.audio->context()->time_base});
  }
  // Must outlive WritePackets, because the gathered list holds bare pointers into it.
  PacketList cues;  // frees the subtitle packets
  for (const Cue& cue : parts.timeline->cues()) {
    cues.packets().push_back(CuePacket(parts.format, cue.russian, cue, russian->index));
    if (english && !cue.english.empty())
      cues.packets().push_back(CuePacket(parts.format, cue.english, cue, english->index));
  }
  // CuePacket may have returned null for lack of memory; this is checked here, before a packet is
  // sorted or written.
  for (AVPacket* packet : cues.packets()) {
    if (!packet) return Fail(error, AvErrorText(AVERROR(ENOMEM)));
    all.push_back({packet, kMilliseconds});
  }
  if (!WritePackets(file, all, error)) return false;
  result = Av().av_write_trailer(file);
  if (result < 0) return Fail(error, AvErrorText(result));
  // Closed here and not left to Output, whose destructor cannot report an error: the last buffered
  // bytes may fail to reach the disk only now.
  result = Av().avio_closep(&file->pb);
  if (result < 0) return Fail(error, AvErrorText(result));
  return true;
}
