#pragma once
// The pictures the machine shows the host: at each display refresh at which the picture
// changed (or text blinks), one frame to every sink. What was shown is tracked with no sink
// too, so that pacing does not depend on recording. Screenshots are the visible picture
// written by the host's picture writer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ega/frame.h"

class Ega;
class FrameComposer;
class MachineClock;

// Receives every published display frame (window, recorder, screenshots), on the program's
// thread.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void frame(const Frame& picture, std::uint64_t timeUs) = 0;
};

class FramePublisher {
 public:
  // Writes the visible picture as a PNG file at a host path; false when it cannot.
  using PictureWriter = std::function<bool(const Frame&, const std::string& hostPath)>;

  FramePublisher(const Ega& ega, const MachineClock& clock);
  ~FramePublisher();
  FramePublisher(const FramePublisher&) = delete;
  FramePublisher& operator=(const FramePublisher&) = delete;

  void addSink(FrameSink* sink) { sinks_.push_back(sink); }
  void removeSink(FrameSink* sink);

  // The visible picture (graphics page or text screen) as the viewer sees it now.
  void composeVisible(Frame& out) const;
  // Tells the sinks about the current picture if a refresh began since the last frame and
  // the picture changed.
  void publish();
  // Hands the current picture to sink now.
  void showPictureTo(FrameSink& sink);
  // True once a frame showing display memory of this generation or a later one was published.
  bool pictureShown(std::uint64_t generation) const;

  void setPictureWriter(PictureWriter writer) { pictureWriter_ = std::move(writer); }
  bool writeVisiblePicture(const std::string& hostPath);
  // Writes the visible picture to the first free PREFIXnnnn.png in the host's working
  // directory; returns the name, empty when nothing was written.
  std::string saveNumberedPicture(std::string_view prefix);

 private:
  bool blinkPhaseOn() const;

  const Ega& ega_;
  const MachineClock& clock_;
  std::unique_ptr<FrameComposer> composer_;
  std::vector<FrameSink*> sinks_;
  std::uint64_t lastRefreshIndex_ = 0;
  std::uint64_t lastPublishedGeneration_ = UINT64_MAX;
  PictureWriter pictureWriter_;
  Frame scratchFrame_;
};
