#pragma once
// Writes a video file when the run is over: the picture and sound packets the encoders
// kept, a chapter for each scene, and the captions as two subtitle tracks (Russian, and
// English where quintor.en.txt has the text): 3GPP timed text in MP4, WebVTT in WebM.

#include <cstdint>
#include <string>

#include "host/lecture_timeline.h"
#include "host/video/audio_encoder.h"
#include "host/video/video_encoder.h"

struct VideoFileParts {
  VideoFormat format;
  VideoEncoder* video;
  AudioEncoder* audio;
  const LectureTimeline* timeline;
};

// Writes the file at path (the temporary name); false with the reason.
bool WriteVideoFile(const std::string& path, const VideoFileParts& parts, std::string* error);

// The text of one subtitle packet: 3GPP timed text (a 16-bit big-endian length, then the
// UTF-8 lines) or WebVTT cue text (the lines, with &, < and > escaped).
std::string SubtitlePacket(VideoFormat format, const std::vector<std::string>& lines);
