/*
 * Decides when a new picture is due and hands it to the sinks. publish() has two gates, a new
 * refresh and then a changed generation or blinking text, and records both before it looks for
 * sinks. UINT64_MAX as the last generation means that nothing was published yet.
 */
#include "machine/frame_publisher.h"

#include <memory>

#include "ega/ega.h"
#include "ega/frame_composer.h"
#include "machine/machine_clock.h"

FramePublisher::FramePublisher(const Ega& ega, const MachineClock& clock)
    : ega_(ega), clock_(clock), composer_(std::make_unique<FrameComposer>()) {}

FramePublisher::~FramePublisher() = default;

void FramePublisher::reset() {
  sinks_.clear();
  // Rebuilt at the same address, which spares an allocation.
  std::destroy_at(composer_.get());
  std::construct_at(composer_.get());
  lastRefreshIndex_ = 0;
  lastPublishedGeneration_ = UINT64_MAX;
  pictureEncoder_ = nullptr;
}

void FramePublisher::removeSink(FrameSink* sink) {
  std::erase(sinks_, sink);
}

// Text blinks at about 1.9 Hz: 16 refreshes on, 16 off... of the 60 Hz original; here a
// fixed 267 ms half-period of machine time.
bool FramePublisher::blinkPhaseOn() const {
  // At 300,000 us the quotient is 1, which is odd, so blinking text is off.
  return (clock_.nowUs() / 266'667) % 2 == 0;
}

void FramePublisher::composeVisible(Frame& out) const {
  ega_.compose(out, blinkPhaseOn());
}

void FramePublisher::publish() {
  const std::uint64_t now = clock_.nowUs();
  const std::uint64_t index = MachineClock::refreshIndex(now);
  // The first picture goes out even in refresh 0, where the index still equals its initial value.
  if (index == lastRefreshIndex_ && lastPublishedGeneration_ != UINT64_MAX) return;
  lastRefreshIndex_ = index;
  const bool textBlinks = ega_.mode() == Ega::Mode::Text80x25 && ega_.text().blinkEnabled;
  if (ega_.generation() == lastPublishedGeneration_ && !textBlinks) return;
  lastPublishedGeneration_ = ega_.generation();
  if (sinks_.empty()) return;
  const Frame& picture = composer_->compose(ega_, blinkPhaseOn());
  for (FrameSink* sink : sinks_) sink->frame(picture, now);
}

// Leaves the publishing record alone, so the next publish() decides as if this had not happened.
void FramePublisher::showPictureTo(FrameSink& sink) {
  composeVisible(scratchFrame_);
  sink.frame(scratchFrame_, clock_.nowUs());
}

bool FramePublisher::pictureShown(std::uint64_t generation) const {
  // Without the first test the UINT64_MAX marker would pass for a generation newer than the one
  // asked about.
  return lastPublishedGeneration_ != UINT64_MAX && lastPublishedGeneration_ >= generation;
}

std::vector<std::uint8_t> FramePublisher::encodeVisiblePicture() {
  if (!pictureEncoder_) return {};
  composeVisible(scratchFrame_);
  return pictureEncoder_(scratchFrame_);
}
