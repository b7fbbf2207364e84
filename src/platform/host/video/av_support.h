#pragma once
// What the video recorder shares around FFmpeg's libraries: their headers (C, so wrapped),
// the functions it calls, the text of an error code, and a list of packets that frees them.
//
// The libraries are loaded when a video is first recorded, not linked: with the hundred and
// more libraries they bring, their start-up alone would cost every run some 60 ms of CPU.
// The version of each library is the one whose headers the program was built with.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <string>
#include <vector>

#define QUINTOR_AV_FUNCTIONS(X)      \
  X(av_audio_fifo_alloc)             \
  X(av_audio_fifo_drain)             \
  X(av_audio_fifo_free)              \
  X(av_audio_fifo_read)              \
  X(av_audio_fifo_size)              \
  X(av_audio_fifo_write)             \
  X(av_channel_layout_copy)          \
  X(av_compare_ts)                   \
  X(av_dict_free)                    \
  X(av_dict_set)                     \
  X(av_frame_alloc)                  \
  X(av_frame_free)                   \
  X(av_frame_get_buffer)             \
  X(av_frame_make_writable)          \
  X(av_frame_unref)                  \
  X(av_free)                         \
  X(av_get_bytes_per_sample)         \
  X(av_interleaved_write_frame)      \
  X(av_log_set_level)                \
  X(av_mallocz)                      \
  X(av_new_packet)                   \
  X(av_packet_alloc)                 \
  X(av_packet_free)                  \
  X(av_packet_rescale_ts)            \
  X(av_realloc_array)                \
  X(av_samples_set_silence)          \
  X(av_strerror)                     \
  X(av_write_trailer)                \
  X(avcodec_alloc_context3)          \
  X(avcodec_find_encoder_by_name)    \
  X(avcodec_free_context)            \
  X(avcodec_open2)                   \
  X(avcodec_parameters_from_context) \
  X(avcodec_receive_packet)          \
  X(avcodec_send_frame)              \
  X(avformat_alloc_output_context2)  \
  X(avformat_free_context)           \
  X(avformat_new_stream)             \
  X(avformat_write_header)           \
  X(avio_closep)                     \
  X(avio_open)                       \
  X(swr_alloc_set_opts2)             \
  X(swr_convert)                     \
  X(swr_free)                        \
  X(swr_get_out_samples)             \
  X(swr_init)

struct AvFunctions {
#define QUINTOR_AV_POINTER(name) decltype(&::name) name = nullptr;
  QUINTOR_AV_FUNCTIONS(QUINTOR_AV_POINTER)
#undef QUINTOR_AV_POINTER
};

// Loads the libraries (once) and makes them say nothing on standard error, since the
// recorder reports what failed itself; false with the reason when they cannot be loaded.
bool LoadAvLibraries(std::string* error);
// Their functions; only after LoadAvLibraries succeeded.
const AvFunctions& Av();

// "Invalid argument" and the like for an AVERROR code.
std::string AvErrorText(int code);

// Packets kept until the file is written; the list owns them.
class PacketList {
 public:
  PacketList() = default;
  ~PacketList();
  PacketList(const PacketList&) = delete;
  PacketList& operator=(const PacketList&) = delete;

  // Takes the packets an encoder has ready; false with the reason on an error.
  bool receiveFrom(AVCodecContext* encoder, std::string* error);
  std::vector<AVPacket*>& packets() { return packets_; }
  const std::vector<AVPacket*>& packets() const { return packets_; }
  std::uint64_t bytes() const { return bytes_; }

 private:
  std::vector<AVPacket*> packets_;
  std::uint64_t bytes_ = 0;
};
