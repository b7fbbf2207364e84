#pragma once
// A video of the run (--record=FILE.mp4 or FILE.webm, and the page's WebM): the pictures
// and the speaker encoded as the run goes, a keyframe where each chapter starts, and the
// file written when the run is over, with the chapters and subtitles of the timeline. The
// file has a temporary name until it is complete.

#include <cstdint>
#include <string>

#include "announce/announcements.h"
#include "host/lecture_timeline.h"
#include "host/output_file.h"
#include "host/run_control.h"
#include "host/video/audio_encoder.h"
#include "host/video/video_encoder.h"
#include "machine/machine.h"

class VideoRecorder : public FrameSink, public AudioSink, public AnnouncementListener {
 public:
  // control tells the recording's time, which starts at the run's start moment.
  VideoRecorder(Machine& machine, const RunControl& control, VideoFormat format);

  // Opens the encoders and creates the file under a temporary name; false with the reason.
  bool open(const std::string& hostPath, std::string* error);
  void frame(const Frame& picture, std::uint64_t timeUs) override;
  void tone(std::uint64_t timeUs, double hz) override;
  void sceneStarted(int scene) override;
  // Ends the streams at endUs and writes the file; false with the reason (no file then, and
  // an old one of that name stays).
  bool finish(std::uint64_t endUs, const LectureTimeline& timeline, std::string* error);

  int framesEncoded() const { return video_.framesEncoded(); }
  std::uint64_t bytesEncoded() const;
  const std::string& path() const { return path_; }

 private:
  void fail(const std::string& reason);

  Machine& machine_;
  const RunControl& control_;
  VideoFormat format_;
  VideoEncoder video_;
  AudioEncoder audio_;
  OutputFile output_;
  std::string path_;
  std::string error_;
};
