#include "host/run_control.h"

#include <algorithm>

#include "host/replay.h"

// A recording's sinks see the start moment as time 0.
class RunControl::ShiftedFrames : public FrameSink {
 public:
  ShiftedFrames(FrameSink& to, const RunControl& control) : to_(to), control_(control) {}
  void frame(const Frame& picture, std::uint64_t timeUs) override {
    to_.frame(picture, control_.recordingUs(timeUs));
  }

 private:
  FrameSink& to_;
  const RunControl& control_;
};

class RunControl::ShiftedTones : public AudioSink {
 public:
  ShiftedTones(AudioSink& to, const RunControl& control) : to_(to), control_(control) {}
  void tone(std::uint64_t timeUs, double hz) override {
    to_.tone(control_.recordingUs(timeUs), hz);
  }

 private:
  AudioSink& to_;
  const RunControl& control_;
};

RunControl::RunControl(Machine& machine, std::optional<RunMoment> start, bool realtime,
                       int sceneCount)
    : machine_(machine), start_(start), realtime_(realtime), sceneCount_(sceneCount) {
  if (start_ && start_->scene == 0) startDueUs_ = start_->offsetUs;
  if (!start_ || startDueUs_ <= machine_.nowUs()) {
    started_ = true;
    startUs_ = machine_.nowUs();
  }
  dark_ = !started_;
}

RunControl::~RunControl() {
  for (FrameSink* frames : viewerFrames_) machine_.removeFrameSink(frames);
  for (AudioSink* sound : viewerSound_) machine_.speaker().removeSink(sound);
  // The machine must let go of the wrappers before the vectors that own them are destroyed.
  for (const auto& frames : recordingFrames_) machine_.removeFrameSink(frames.get());
  for (const auto& sound : recordingSound_) machine_.speaker().removeSink(sound.get());
}

void RunControl::addViewer(FrameSink* frames, AudioSink* sound) {
  if (frames) viewerFrames_.push_back(frames);
  if (sound) viewerSound_.push_back(sound);
  // While dark the sinks are only remembered; showFromHere() attaches them.
  if (dark_) return;
  if (frames) machine_.addFrameSink(frames);
  if (sound) machine_.speaker().addSink(sound);
}

void RunControl::replaying(const std::optional<LectureSettings>& settings) {
  settingsToPutBack_ = settings;
  jumped_ = true;
  if (!dark_) tellSceneShown();  // a replay of the very start shows at once
}

void RunControl::addRecording(FrameSink* frames) {
  recordingFrames_.push_back(std::make_unique<ShiftedFrames>(*frames, *this));
  if (started_) machine_.addFrameSink(recordingFrames_.back().get());
}

void RunControl::addRecording(AudioSink* sound) {
  recordingSound_.push_back(std::make_unique<ShiftedTones>(*sound, *this));
  if (started_) machine_.speaker().addSink(recordingSound_.back().get());
}

std::uint64_t RunControl::recordingUs(std::uint64_t nowUs) const {
  // Times before the start moment become 0 instead of wrapping round.
  return nowUs - std::min(nowUs, startUs_);
}

// --- moving through the lecture ---

bool RunControl::nextScene() {
  if (!started_) return false;
  const int from = std::max(scene_, aheadTo_);
  if (from >= sceneCount_) return false;
  aheadTo_ = from + 1;
  jumped_ = true;
  if (!dark_) goAhead();
  return true;
}

// While the run goes ahead to a scene's start (a replay, PgDn), the viewer is there already.
bool RunControl::previousScene() {
  int scene = scene_;
  bool early = machine_.nowUs() - sceneStartUs_ < kPreviousSceneWithinUs;
  if (!started_ && start_ && start_->scene > 0) {
    scene = start_->scene;
    early = start_->offsetUs < kPreviousSceneWithinUs;
  } else if (aheadTo_ != 0) {
    scene = aheadTo_;
    early = true;
  }
  if (scene == 0 && early) return false;
  replay(early ? scene - 1 : scene);
}

void RunControl::goToScene(int scene) {
  if (!started_ || scene < 0 || scene > sceneCount_) return;
  if (scene <= scene_) replay(scene);
  aheadTo_ = scene;
  jumped_ = true;
  if (!dark_) goAhead();
}

void RunControl::restart() {
  replay(0);
}

void RunControl::replay(int scene) {
  std::optional<RunMoment> start;
  if (scene > 0) start = RunMoment{scene, 0};
  EndRunForReplay(machine_, start);
}

// The viewer's outputs go dark and the clock runs ahead.
void RunControl::goAhead() {
  dark_ = true;
  const std::uint64_t now = machine_.nowUs();
  for (FrameSink* frames : viewerFrames_) machine_.removeFrameSink(frames);
  for (AudioSink* sound : viewerSound_) {
    // Silences the device before it is detached, as it would not hear of the tone's end.
    sound->tone(now, 0);
    machine_.speaker().removeSink(sound);
  }
  machine_.setClockKind(ClockKind::Virtual);
}

// The run shows again from the current moment, starting with the picture on the screen
// and the tone that sounds; the first time, the recordings join.
void RunControl::showFromHere() {
  if (!dark_) return;
  dark_ = false;
  if (realtime_) machine_.setClockKind(ClockKind::Real);
  const std::uint64_t now = machine_.nowUs();
  const double hz = machine_.speaker().soundingHz();
  for (FrameSink* frames : viewerFrames_) {
    machine_.addFrameSink(frames);
    machine_.showPictureTo(*frames);
  }
  for (AudioSink* sound : viewerSound_) {
    machine_.speaker().addSink(sound);
    sound->tone(now, hz);
  }
  tellSceneShown();
  if (started_) return;
  started_ = true;
  startUs_ = now;
  for (const auto& frames : recordingFrames_) {
    machine_.addFrameSink(frames.get());
    machine_.showPictureTo(*frames);
  }
  for (const auto& sound : recordingSound_) {
    machine_.speaker().addSink(sound.get());
    if (hz != 0) sound->tone(now, hz);
  }
  putSettingsBack();
}

// Settings the program has already (the viewer changed none) are left alone.
void RunControl::putSettingsBack() {
  if (settingsToPutBack_ && ReadLectureSettings() != settingsToPutBack_)
    WriteLectureSettings(*settingsToPutBack_);
  settingsToPutBack_.reset();
}

void RunControl::tellSceneShown() {
  if (sceneDisplay_) sceneDisplay_->sceneShown(scene_, sceneStartUs_, jumped_);
  jumped_ = false;
}

// --- the clock ---

std::uint64_t RunControl::nextDeadlineUs() const {
  // UINT64_MAX means nothing to wait for, also while the start scene has not begun.
  return started_ ? UINT64_MAX : startDueUs_;
}

// A run shown from its very start puts the settings back at its first wait, once the
// program's start-up has set its own.
void RunControl::timeReached(std::uint64_t nowUs) {
  if (!started_ && nowUs >= startDueUs_) showFromHere();
  if (started_ && settingsToPutBack_) putSettingsBack();
}

void RunControl::sceneStarted(int scene) {
  scene_ = scene;
  sceneStartUs_ = machine_.nowUs();
  if (!dark_) tellSceneShown();
  if (!started_ && start_ && start_->scene == scene) {
    startDueUs_ = machine_.nowUs() + start_->offsetUs;
    timeReached(machine_.nowUs());
  } else if (started_ && aheadTo_ != 0 && scene >= aheadTo_) {
    aheadTo_ = 0;
    showFromHere();
  }
}
