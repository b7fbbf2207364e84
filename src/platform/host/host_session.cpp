/*
 * Builds one run's outputs and frontend around a Machine and takes them off again when the run is
 * over. attach() makes the recordings and the run control, then registers the listeners with the
 * machine and the announcements; finish() closes the outputs, prints what went wrong, picks the
 * exit code and ends in detach(). machine_ is the mark between the two: it is set once attach()
 * can no longer fail, and without it finish() and the destructor leave everything alone. Parts
 * belongs to one run, while Kept::Parts hands the texts, the window and the sound on to the next.
 */
#include "host/host_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "host/data_dir.h"
#include "host/exit_codes.h"
#include "host/headless/headless_frontend.h"
#include "host/headless/progress.h"
#include "host/lecture_texts.h"
#include "host/recorders/png_writer.h"
#include "host/recorders/recordings.h"
#include "host/recorders/wav_writer.h"
#include "host/run_control.h"
#include "host/scheduler.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_window.h"
#include "host/stop_signals.h"
#include "host/viewer_screenshot.h"
#include "speaker/speaker.h"

struct HostSession::Kept::Parts {
  std::optional<LectureTexts> texts;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlAudio> audio;
  // Once this is set, attachWindow() does not try to open a window again in later runs.
  std::string noDisplayReason;  // set when the window host found no display
};

HostSession::Kept::Kept() : parts_(std::make_unique<Parts>()) {}
// Defaulted here and not in the header, because unique_ptr can delete Parts only where its
// definition is known.
HostSession::Kept::~Kept() = default;

// headless and progress stay null in a window run, and wav without an audio path, so they are
// tested before use; the rest is there once attach() has succeeded.
struct HostSession::Parts {
  std::unique_ptr<HeadlessFrontend> headless;
  std::unique_ptr<ProgressReport> progress;
  std::unique_ptr<Scheduler> scheduler;
  std::unique_ptr<Recordings> recordings;
  std::unique_ptr<WavWriter> wav;
  std::unique_ptr<RunControl> control;
};

namespace {

// A run that a stop signal or the loss of its display ended, or whose outputs could not all
// be written, did not succeed, even when the program itself ended with 0.
int ProcessExitCode(int programExitCode, bool displayLost, bool outputFailed) {
  // The first cause that applies wins. A program that ended with 0 after signal 2 gives 128 + 2 =
  // 130 even if an output failed too, while a program's own 3 stays 3.
  if (programExitCode != 0) return programExitCode;
  if (StopSignals::first() != 0) return kSignalExitCodeBase + StopSignals::first();
  if (displayLost) return kDisplayLostExitCode;
  return outputFailed ? kOutputFailedExitCode : 0;
}

// What the viewer is told of a move with nothing to do.
void OnViewerCommand(ViewerCommand command, RunControl& control, SdlWindow& window) {
  switch (command) {
    case ViewerCommand::NextScene:
      if (!control.nextScene()) window.showMessage({"no scene after this one"});
      break;
    case ViewerCommand::PreviousScene:
      if (!control.previousScene()) window.showMessage({"no scene before this one"});
      break;
    case ViewerCommand::Restart:
      control.restart();
  }
}

// Only asks whether a variable is set, even to nothing; whether the display can be used shows when
// the window is opened.
bool HasDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

HostSession::HostSession(const HostOptions& options, const LectureShape& shape,
                         StopSignals& stopSignals, Kept& kept,
                         const std::optional<ReplayRequest>& replay)
    : options_(options),
      shape_(shape),
      stopSignals_(stopSignals),
      kept_(kept),
      replay_(replay),
      parts_(std::make_unique<Parts>()) {}

HostSession::~HostSession() {
  // A session still attached when it is destroyed goes through finish() all the same, so that the
  // machine keeps no pointers to its parts. The exit code is lost then.
  if (machine_) finish({});
}

MachineOptions HostSession::MachineOptionsFor(const HostOptions& options) {
  MachineOptions machine;
  const bool headless = options.host == HostKind::Headless;
  // A run with a start moment goes there on the virtual clock, as a headless run would.
  const bool virtualRun = (headless && !options.realtime) || options.start;
  machine.clock = virtualRun ? ClockKind::Virtual : ClockKind::Real;
  if (options.timeLimitUs) machine.virtualTimeLimitUs = *options.timeLimitUs;
  // An explicit seed wins in either mode. Without one a virtual run gets 1, so that it can be
  // repeated, and that includes a window run with a start moment; other runs get a random seed.
  machine.seed = options.seed ? *options.seed : virtualRun ? 1u : std::random_device{}();
  return machine;
}

bool HostSession::attach(Machine& machine, std::string& error) {
  Parts& p = *parts_;
  Kept::Parts& kept = *kept_.parts_;
  p.recordings = std::make_unique<Recordings>(options_, DataDir());
  if (!options_.audioPath.empty()) {
    p.wav = std::make_unique<WavWriter>();
    // A failure here or at the recordings below returns with machine_ still null, so a later
    // finish() only hands back the program's exit code.
    if (!p.wav->open(options_.audioPath, &error)) return false;
  }
  // Not the opposite of virtualRun in MachineOptionsFor(): a window with a start moment has a
  // virtual clock there but counts as real time here.
  const bool realtime = options_.host == HostKind::Window || options_.realtime;
  p.control = std::make_unique<RunControl>(machine, options_.start, realtime, shape_.sceneCount());
  // Later sessions with the same Kept find the texts already there, so the warnings are printed
  // once and not again for each replay.
  if (!kept.texts) {
    std::vector<std::string> warnings;
    kept.texts = ReadLectureTexts(DataDir(), shape_, warnings);
    for (const std::string& warning : warnings)
      std::fprintf(stderr, "quintor: %s\n", warning.c_str());
  }
  if (!p.recordings->attach(machine, *p.control, *kept.texts, error)) {
    // detach() will not run for this session, as machine_ is not set, so control has to let go of
    // the machine here.
    p.control.reset();
    return false;
  }
  machine_ = &machine;
  machine.addClockListener(p.control.get());
  AddAnnouncementListener(p.control.get());
  machine.setPictureEncoder(EncodePng);

  if (options_.host == HostKind::Headless) {
    p.headless = std::make_unique<HeadlessFrontend>(machine, stopSignals_);
    machine.attachHost(p.headless.get());
    p.progress = std::make_unique<ProgressReport>(machine, *kept.texts, p.recordings.get(),
                                                  ::isatty(2) == 1);
    machine.addClockListener(p.progress.get());
    AddAnnouncementListener(p.progress.get());
  } else {
    attachWindow(machine);
  }
  if (replay_) p.control->replaying(replay_->settings);

  p.scheduler = std::make_unique<Scheduler>(machine, options_.presses, options_.screenshots);
  machine.addClockListener(p.scheduler.get());
  AddAnnouncementListener(p.scheduler.get());
  if (p.wav) p.control->addRecording(p.wav.get());
  machine.restartClock();
  return true;
}

// The first run opens the window and the sound device, the runs of its replays take them
// over as they are.
void HostSession::attachWindow(Machine& machine) {
  Parts& p = *parts_;
  Kept::Parts& kept = *kept_.parts_;
  // True only on the first try: afterwards either the window or the reason is there.
  if (!kept.window && kept.noDisplayReason.empty()) {
    SdlWindow::Settings settings;
    settings.fullscreen = options_.fullscreen;
    settings.size = options_.windowSize;
    settings.texts = *kept.texts;
    settings.picturesFolder = PicturesFolder();
    kept.window = std::make_unique<SdlWindow>(stopSignals_, std::move(settings));
    if (!HasDisplay()) {
      kept.noDisplayReason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (!kept.window->open(&kept.noDisplayReason)) {
      // The reason must not stay empty after a failure, since an empty one means below, and in
      // finish(), that a display was found.
      if (kept.noDisplayReason.empty()) kept.noDisplayReason = "the window could not be opened";
    }
    // From here on a window that is not null is an open one.
    if (!kept.noDisplayReason.empty()) kept.window.reset();
    if (kept.window && !options_.mute) {
      kept.audio = std::make_unique<SdlAudio>();
      kept.audio->openInBackground();
      kept.window->setSound(kept.audio.get());
    }
  }
  // Replays come here directly and attach the kept window to their own machine and control.
  if (!kept.window) {
    machine.setDisplayAvailable(false);
    return;
  }
  SdlWindow& window = *kept.window;
  window.attachMachine(&machine);
  machine.attachHost(&window);
  AddAnnouncementListener(&window);
  p.control->addViewer(&window, nullptr);
  p.control->setSceneDisplay(&window);
  // The handler refers to this run's control, while the window lives on; detach() must clear it
  // before control is destroyed.
  window.setCommandHandler([&control = *p.control, &window](ViewerCommand command) {
    OnViewerCommand(command, control, window);
  });
  if (kept.audio) p.control->addViewer(nullptr, kept.audio.get());
}

int HostSession::finish(const RunOutcome& run) {
  // Either attach() failed or finish() has already run; there is nothing left to complete.
  if (!machine_) return run.exitCode;
  Parts& p = *parts_;
  if (run.replay) {
    p.recordings->drop();
    p.wav.reset();
    detach();
    return 0;
  }
  const int exitCode = run.exitCode;
  Machine& machine = *machine_;
  Kept::Parts& kept = *kept_.parts_;
  // Taken once, before the outputs are completed, so that the files and the messages agree on when
  // the run ended.
  const std::uint64_t endUs = machine.nowUs();
  // Starts with what the scheduler could not do; the recordings and the WAV file add theirs below.
  // One entry is enough to turn an exit code of 0 into kOutputFailedExitCode.
  std::vector<std::string> failures = p.scheduler->failures();
  const bool started = p.control->started();
  if (!started) {
    // Nothing was shown: the recordings are dropped, old files of their names kept.
    p.recordings->drop();
    p.wav.reset();
    const std::string ended = StopSignals::first() != 0
                                  ? "was ended by signal " + std::to_string(StopSignals::first())
                                  : std::string("ended");
    std::fprintf(stderr,
                 "quintor: --start=%s did not come: the run %s at %.1f s; nothing was shown "
                 "or recorded\n",
                 options_.startText.c_str(), ended.c_str(), static_cast<double>(endUs) / 1e6);
  }
  const std::uint64_t recordingEndUs = p.control->recordingUs(endUs);
  if (started) p.recordings->finish(endUs, p.control->startUs(), failures);
  if (p.wav) {
    std::string error;
    if (!p.wav->finish(recordingEndUs, &error)) failures.push_back("--audio: " + error);
  }
  if (p.progress) p.progress->clearLine();
  for (const std::string& missed : p.scheduler->missed())
    std::fprintf(stderr, "quintor: %s did not happen: the run ended at %.1f s\n", missed.c_str(),
                 static_cast<double>(endUs) / 1e6);
  for (const std::string& failure : failures)
    std::fprintf(stderr, "quintor: %s\n", failure.c_str());
  const bool displayLost = kept.window && kept.window->displayLost();
  int processExitCode = ProcessExitCode(exitCode, displayLost, !failures.empty());
  // A start moment that never came counts as bad usage, but only if nothing else gave a code: a
  // run stopped by signal 2 before its start still returns 130.
  if (!started && processExitCode == 0) processExitCode = kBadUsageExitCode;
  if (p.progress) p.progress->runEnded(processExitCode);
  // Tests the program's own exit code, not the process's: a failed output or a signal alone does
  // not bring up this hint.
  if (!kept.noDisplayReason.empty() && exitCode != 0)
    std::fprintf(
        stderr,
        "quintor: no display available (%s); run with --headless to render without a window\n",
        kept.noDisplayReason.c_str());
  if (displayLost)
    std::fprintf(stderr,
                 "quintor: the window is gone: %s; the run ended as a close of the window "
                 "ends it\n",
                 kept.window->displayLostReason().c_str());
  // Comes last because control, which detach() destroys, is still needed for the times above.
  detach();
  return processExitCode;
}

// Takes everything of this run off the machine; the window stays for the next run.
void HostSession::detach() {
  // Needs machine_ set; finish(), the only caller, has checked it. Listeners are taken off before
  // their objects go, or the machine would call into freed memory.
  Machine& machine = *machine_;
  Parts& p = *parts_;
  Kept::Parts& kept = *kept_.parts_;

  machine.attachHost(nullptr);
  machine.removeClockListener(p.scheduler.get());
  RemoveAnnouncementListener(p.scheduler.get());
  if (p.progress) {
    machine.removeClockListener(p.progress.get());
    RemoveAnnouncementListener(p.progress.get());
  }
  machine.removeClockListener(p.control.get());
  RemoveAnnouncementListener(p.control.get());
  if (kept.window) {
    RemoveAnnouncementListener(kept.window.get());
    kept.window->setCommandHandler(nullptr);
    kept.window->attachMachine(nullptr);
  }
  p.control.reset();  // takes its sinks from the machine
  machine.setPictureEncoder(nullptr);
  // Makes a second finish(), such as the destructor's, do nothing.
  machine_ = nullptr;
}
