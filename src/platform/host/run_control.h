#pragma once
// When a run shows and records. The run is deterministic, so any moment of it can be
// reached by running the virtual clock ahead: with --start the window, the sound device and
// the recordings stay dark until the start moment, and then join with what is on the
// screen, the recordings counting their time from there. In a window the viewer moves
// through the lecture: the next scene is reached the same way, ahead on the virtual clock
// and back to the host's pace; an earlier one by a replay of the run from its start, which
// ends this run (a fresh process replays it, so no state of this run can leak into it).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "announce/announcements.h"
#include "host/options.h"
#include "machine/machine.h"
#include "speaker/speaker.h"

class RunControl : public ClockListener, public AnnouncementListener {
 public:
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
  // Runs ahead to the start of the next scene; nothing during the last one.
  void nextScene();
  // Runs ahead to the start of a later scene, or ends the run to replay it up to scene (0:
  // the very start) when that is this one or an earlier one.
  void goToScene(int scene);
  // Ends the run to replay it from its start up to the scene before this one (the very
  // start from the first scene or the title); restart() replays it from the very start.
  [[noreturn]] void previousScene();
  [[noreturn]] void restart();
  // After a run ended for a replay: the scene to replay up to (0: the very start).
  std::optional<int> replayScene() const { return replayScene_; }

  std::uint64_t nextDeadlineUs() const override;
  void timeReached(std::uint64_t nowUs) override;
  void sceneStarted(int scene) override;

 private:
  class ShiftedFrames;
  class ShiftedTones;

  void goAhead();
  void showFromHere();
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
  int aheadTo_ = 0;  // the scene the viewer skipped to, until it starts
  std::optional<int> replayScene_;
  std::vector<FrameSink*> viewerFrames_;
  std::vector<AudioSink*> viewerSound_;
  std::vector<std::unique_ptr<ShiftedFrames>> recordingFrames_;
  std::vector<std::unique_ptr<ShiftedTones>> recordingSound_;
};

// The command line of a replay up to scene (0: the very start): the host options of this
// run without --start and --fullscreen, then the start moment, full screen when the window
// is, and the program's arguments.
std::vector<std::string> ReplayArguments(const HostOptions& options, int scene, bool fullscreen);
