#include "host/video/av_support.h"

void QuietAvLibraries() {
  av_log_set_level(AV_LOG_QUIET);
}

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

PacketList::~PacketList() {
  for (AVPacket*& packet : packets_) av_packet_free(&packet);
}

bool PacketList::receiveFrom(AVCodecContext* encoder, std::string* error) {
  for (;;) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) {
      if (error) *error = AvErrorText(AVERROR(ENOMEM));
      return false;
    }
    const int result = avcodec_receive_packet(encoder, packet);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
      av_packet_free(&packet);
      return true;
    }
    if (result < 0) {
      av_packet_free(&packet);
      if (error) *error = AvErrorText(result);
      return false;
    }
    bytes_ += static_cast<std::uint64_t>(packet->size);
    packets_.push_back(packet);
  }
}
