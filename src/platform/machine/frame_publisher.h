#pragma once
// The pictures the machine shows the host: at each display refresh at which the picture
// changed (or text blinks), one frame to every sink. What was shown is tracked with no sink
// too, so that pacing does not depend on recording. The program's own pictures of the screen
// are the visible picture encoded by the host's picture encoder.

#include <cstdint>
#include <functional>
#include <memory>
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
  // The bytes of a PNG file of a picture; empty when it cannot be made.
  using PictureEncoder = std::function<std::vector<std::uint8_t>(const Frame&)>;

  FramePublisher(const Ega& ega, const MachineClock& clock);
  ~FramePublisher();
  FramePublisher(const FramePublisher&) = delete;
  FramePublisher& operator=(const FramePublisher&) = delete;
  // As constructed, in the memory it has: no sink, no encoder, nothing published yet.
  void reset();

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

  void setPictureEncoder(PictureEncoder encoder) { pictureEncoder_ = std::move(encoder); }
  // The visible picture as a PNG file's bytes; empty without an encoder.
  std::vector<std::uint8_t> encodeVisiblePicture();

 private:
  bool blinkPhaseOn() const;

  const Ega& ega_;
  const MachineClock& clock_;
  std::unique_ptr<FrameComposer> composer_;
  std::vector<FrameSink*> sinks_;
  std::uint64_t lastRefreshIndex_ = 0;
  std::uint64_t lastPublishedGeneration_ = UINT64_MAX;
  PictureEncoder pictureEncoder_;
  Frame scratchFrame_;
};
