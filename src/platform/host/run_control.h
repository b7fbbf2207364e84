#pragma once
// When a run shows and records. The run is deterministic, so any moment of it can be
// reached by running the virtual clock ahead: with --start the window, the sound device and
// the recordings stay dark until the start moment, and then join with what is on the
// screen, the recordings counting their time from there. In a window the viewer moves
// through the lecture: the next scene is reached the same way, ahead on the virtual clock
// and back to the host's pace; an earlier one by a replay of the run from its start in the
// same process (host/replay.h), which ends this run.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "announce/announcements.h"
#include "announce/lecture_settings.h"
#include "host/options.h"
#include "machine/machine.h"
#include "speaker/speaker.h"

// The viewer's view of the run: told the scene on the screen (0 before the first one)
// whenever that changes, when that scene started on the machine's clock, and whether the
// viewer jumped there. Called on the program's thread.
class SceneDisplay {
 public:
  virtual ~SceneDisplay() = default;
  virtual void sceneShown(int scene, std::uint64_t sceneStartUs, bool jumped) = 0;
};

class RunControl : public ClockListener, public AnnouncementListener {
 public:
  // PgUp within this much of a scene's start goes to the scene before it.
  static constexpr std::uint64_t kPreviousSceneWithinUs = 2'000'000;

  // start: the moment the run starts showing (none: at once), until which the machine runs
  // on the virtual clock; realtime: the host's pace once it shows (the window, --realtime);
  // sceneCount: the scenes of the lecture.
  RunControl(Machine& machine, std::optional<RunMoment> start, bool realtime, int sceneCount);
  // Takes from the machine every sink it gave it.
  ~RunControl() override;
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // The viewer's window and sound device: dark whenever the run goes ahead. Either may be
  // null.
  void addViewer(FrameSink* frames, AudioSink* sound);
  // Where the scene shown goes; null for none.
  void setSceneDisplay(SceneDisplay* display) { sceneDisplay_ = display; }
  // This run is a replay the viewer asked for: settings (when known) are put back when it
  // starts showing (at its first wait when it shows from the very start), and the scene
  // display (set before) is told it was jumped to.
  void replaying(const std::optional<LectureSettings>& settings);
  // A recording: it joins at the start moment and counts its time from there.
  void addRecording(FrameSink* frames);
  void addRecording(AudioSink* sound);

  // Whether the start moment has come, and the machine time it came at.
  bool started() const { return started_; }
  std::uint64_t startUs() const { return startUs_; }
  // The time of a recording at machine time nowUs.
  std::uint64_t recordingUs(std::uint64_t nowUs) const;

  // The scene playing: 0 before the first one.
  int scene() const { return scene_; }
  // Runs ahead to the start of the next scene; false (nothing done) during the last one
  // and before the run shows.
  bool nextScene();
  // Ends the run (EndRunForReplay) to replay it up to the start of the scene playing, or of
  // the scene before when it began less than kPreviousSceneWithinUs ago (the very start
  // before the first scene); false without ending it within that time of the very start.
  // While the run goes ahead to a scene, that scene is the one playing, just begun.
  bool previousScene();
  // Runs ahead to the start of a later scene, or ends the run to replay it up to scene (0:
  // the very start) when that is this one or an earlier one.
  void goToScene(int scene);
  // Ends the run to replay it from the very start.
  [[noreturn]] void restart();

  std::uint64_t nextDeadlineUs() const override;
  void timeReached(std::uint64_t nowUs) override;
  void sceneStarted(int scene) override;

 private:
  class ShiftedFrames;
  class ShiftedTones;

  void goAhead();
  void showFromHere();
  void putSettingsBack();
  void tellSceneShown();
  [[noreturn]] void replay(int scene);

  Machine& machine_;
  std::optional<RunMoment> start_;
  bool realtime_;
  int sceneCount_;
  bool started_ = false;
  bool dark_ = true;
  std::uint64_t startUs_ = 0;
  std::uint64_t startDueUs_ = UINT64_MAX;  // the start moment, once known
  int scene_ = 0;
  std::uint64_t sceneStartUs_ = 0;
  int aheadTo_ = 0;      // the scene the viewer skipped to, until it starts
  bool jumped_ = false;  // the viewer jumped to what shows next
  std::optional<LectureSettings> settingsToPutBack_;
  SceneDisplay* sceneDisplay_ = nullptr;
  std::vector<FrameSink*> viewerFrames_;
  std::vector<AudioSink*> viewerSound_;
  std::vector<std::unique_ptr<ShiftedFrames>> recordingFrames_;
  std::vector<std::unique_ptr<ShiftedTones>> recordingSound_;
};
