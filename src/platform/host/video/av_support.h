#pragma once
// What the video recorder shares around FFmpeg's libraries: their headers (C, so wrapped),
// the text of an error code, and a list of packets that frees them.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <string>
#include <vector>

// The libraries say nothing on standard error; the recorder reports what failed itself.
void QuietAvLibraries();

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
