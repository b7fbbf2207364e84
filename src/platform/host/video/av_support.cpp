/*
 * Loads FFmpeg's shared libraries at run time, fills one table with their functions and collects
 * encoded packets. Error texts and PacketList call through the same table, so LoadAvLibraries has
 * to succeed before they are used.
 */
#include "host/video/av_support.h"

#include <dlfcn.h>

namespace {

AvFunctions functions;

// The library file of a version, as the system's loader names it.
std::string Soname(const char* name, int major) {
  return std::string("lib") + name + ".so." + std::to_string(major);
}

bool Load(std::string* error) {
  // avutil comes first because the others depend on it. RTLD_GLOBAL below puts their symbols where
  // the lookup with RTLD_DEFAULT finds them.
  const std::string libraries[] = {
      Soname("avutil", LIBAVUTIL_VERSION_MAJOR), Soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
      Soname("avcodec", LIBAVCODEC_VERSION_MAJOR), Soname("avformat", LIBAVFORMAT_VERSION_MAJOR)};
  for (const std::string& library : libraries) {
    if (!dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
      if (error) *error = std::string("FFmpeg's libraries cannot be loaded: ") + dlerror();
      return false;
    }
  }
  bool found = true;
// Goes through the whole list even after a miss, but reports the first missing name.
#define QUINTOR_AV_LOOK_UP(name)                                                    \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(RTLD_DEFAULT, #name)); \
  if (!functions.name && found) {                                                   \
    found = false;                                                                  \
    if (error) *error = "FFmpeg's libraries have no " #name;                        \
  }
  QUINTOR_AV_FUNCTIONS(QUINTOR_AV_LOOK_UP)
#undef QUINTOR_AV_LOOK_UP
  if (found) functions.av_log_set_level(AV_LOG_QUIET);
  return found;
}

}  // namespace

bool LoadAvLibraries(std::string* error) {
  static std::string reason;
  // A static local is set once, so a failed load is not tried again: later calls get the same
  // reason.
  static const bool loaded = Load(&reason);
  if (!loaded && error) *error = reason;
  return loaded;
}

const AvFunctions& Av() {
  return functions;
}

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Av().av_strerror(code, text, sizeof text);
  return text;
}

PacketList::~PacketList() {
  for (AVPacket*& packet : packets_) Av().av_packet_free(&packet);
}

bool PacketList::receiveFrom(AVCodecContext* encoder, std::string* error) {
  for (;;) {
    AVPacket* packet = Av().av_packet_alloc();
    if (!packet) {
      if (error) *error = AvErrorText(AVERROR(ENOMEM));
      return false;
    }
    const int result = Av().avcodec_receive_packet(encoder, packet);
    // Both codes are normal ends: the encoder wants more input, or it has been flushed completely.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
      Av().av_packet_free(&packet);
      return true;
    }
    if (result < 0) {
      Av().av_packet_free(&packet);
      if (error) *error = AvErrorText(result);
      return false;
    }
    // From here the list owns the packet; on the paths above it was freed on the spot.
    bytes_ += static_cast<std::uint64_t>(packet->size);
    packets_.push_back(packet);
  }
}
