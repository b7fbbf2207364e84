#include "host/video/video_recorder.h"

#include "host/video/video_file.h"

VideoRecorder::VideoRecorder(Machine& machine, const RunControl& control, VideoFormat format)
    : machine_(machine), control_(control), format_(format) {}

bool VideoRecorder::open(const std::string& hostPath, std::string* error) {
  path_ = hostPath;
  std::string reason;
  if (!LoadAvLibraries(&reason) || !video_.open(format_, &reason) ||
      !audio_.open(format_, &reason)) {
    if (error) *error = hostPath + ": " + reason;
    return false;
  }
  // FFmpeg writes the file by its temporary name when the run is over; the stream stays
  // unused.
  return output_.open(hostPath, error) != nullptr;
}

void VideoRecorder::fail(const std::string& reason) {
  if (error_.empty()) error_ = path_ + ": " + reason;
}

void VideoRecorder::frame(const Frame& picture, std::uint64_t timeUs) {
  std::string reason;
  if (error_.empty() && !video_.encode(picture, timeUs, false, &reason)) fail(reason);
}

void VideoRecorder::tone(std::uint64_t timeUs, double hz) {
  audio_.tone(timeUs, hz);
}

// A chapter starts with a keyframe of the picture then shown, so that a player seeks to it
// at once (nothing before the recording has its first picture).
void VideoRecorder::sceneStarted(int /*scene*/) {
  std::string reason;
  const std::uint64_t timeUs = control_.recordingUs(machine_.nowUs());
  if (error_.empty() && !video_.repeatAsKeyframe(timeUs, &reason)) fail(reason);
}

std::uint64_t VideoRecorder::bytesEncoded() const {
  return video_.packets().bytes() + audio_.packets().bytes();
}

bool VideoRecorder::finish(std::uint64_t endUs, const LectureTimeline& timeline,
                           std::string* error) {
  std::string reason;
  if (error_.empty() && (!video_.finish(endUs, &reason) || !audio_.finish(endUs, &reason)))
    fail(reason);
  if (error_.empty() &&
      !WriteVideoFile(output_.temporaryPath(), {format_, &video_, &audio_, &timeline}, &reason))
    fail(reason);
  if (error_.empty()) output_.commit(&error_);
  output_.discard();
  if (error && !error_.empty()) *error = error_;
  return error_.empty();
}
