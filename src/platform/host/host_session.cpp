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
#include "host/output_file.h"
#include "host/recorders/png_writer.h"
#include "host/recorders/recordings.h"
#include "host/recorders/wav_writer.h"
#include "host/run_control.h"
#include "host/scheduler.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_window.h"
#include "host/stop_signals.h"
#include "speaker/speaker.h"

struct HostSession::Parts {
  LectureTexts texts;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<HeadlessFrontend> headless;
  std::unique_ptr<ProgressReport> progress;
  std::unique_ptr<Scheduler> scheduler;
  std::unique_ptr<Recordings> recordings;
  std::unique_ptr<WavWriter> wav;
  std::unique_ptr<RunControl> control;
  std::string noDisplayReason;  // set when the window host found no display
};

namespace {

// A run that a stop signal ended, or whose outputs could not all be written, did not succeed,
// even when the program itself ended with 0.
int ProcessExitCode(int programExitCode, bool outputFailed) {
  if (programExitCode != 0) return programExitCode;
  if (StopSignals::first() != 0) return kSignalExitCodeBase + StopSignals::first();
  return outputFailed ? kOutputFailedExitCode : 0;
}

bool HasDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

HostSession::HostSession(const HostOptions& options, const LectureShape& shape,
                         StopSignals& stopSignals)
    : options_(options),
      shape_(shape),
      stopSignals_(stopSignals),
      parts_(std::make_unique<Parts>()) {}

HostSession::~HostSession() {
  if (machine_) finish(0);
}

MachineOptions HostSession::MachineOptionsFor(const HostOptions& options) {
  MachineOptions machine;
  const bool headless = options.host == HostKind::Headless;
  // A run with a start moment goes there on the virtual clock, as a headless run would.
  const bool virtualRun = (headless && !options.realtime) || options.start;
  machine.clock = virtualRun ? ClockKind::Virtual : ClockKind::Real;
  if (options.timeLimitUs) machine.virtualTimeLimitUs = *options.timeLimitUs;
  machine.seed = options.seed ? *options.seed : virtualRun ? 1u : std::random_device{}();
  return machine;
}

// Every output of the run can be written, before any of them is opened.
bool HostSession::checkOutputs(std::string& error) const {
  std::vector<Recordings::Output> outputs;
  if (!parts_->recordings->outputs(outputs, error)) return false;
  if (!options_.audioPath.empty()) outputs.push_back({"--audio", options_.audioPath});
  for (const ScheduledShot& shot : options_.screenshots)
    outputs.push_back({"--screenshot", shot.path});
  for (const auto& [option, path] : outputs) {
    std::string reason;
    if (CheckOutputPath(path, &reason)) continue;
    error = option + ": " + reason;
    return false;
  }
  return true;
}

bool HostSession::attach(Machine& machine, std::string& error) {
  Parts& p = *parts_;
  p.recordings = std::make_unique<Recordings>(options_, DataDir());
  if (!checkOutputs(error)) return false;
  if (!options_.audioPath.empty()) {
    p.wav = std::make_unique<WavWriter>();
    if (!p.wav->open(options_.audioPath, &error)) return false;
  }
  const bool realtime = options_.host == HostKind::Window || options_.realtime;
  p.control = std::make_unique<RunControl>(machine, options_.start, realtime, shape_.sceneCount());
  std::vector<std::string> warnings;
  p.texts = ReadLectureTexts(DataDir(), shape_, warnings);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "quintor: %s\n", warning.c_str());
  if (!p.recordings->attach(machine, *p.control, p.texts, error)) {
    p.control.reset();
    return false;
  }
  machine_ = &machine;
  machine.addClockListener(p.control.get());
  AddAnnouncementListener(p.control.get());
  machine.setPictureWriter(
      [](const Frame& picture, const std::string& path) { return WritePng(picture, path); });

  if (options_.host == HostKind::Headless) {
    p.headless = std::make_unique<HeadlessFrontend>(machine, stopSignals_);
    machine.attachHost(p.headless.get());
    p.progress =
        std::make_unique<ProgressReport>(machine, p.texts, p.recordings.get(), ::isatty(2) == 1);
    machine.addClockListener(p.progress.get());
    AddAnnouncementListener(p.progress.get());
  } else {
    SdlWindow::Settings settings;
    settings.fullscreen = options_.fullscreen;
    settings.texts = p.texts;
    p.window = std::make_unique<SdlWindow>(machine, stopSignals_, std::move(settings));
    if (!HasDisplay()) {
      p.noDisplayReason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (!p.window->open(&p.noDisplayReason)) {
      if (p.noDisplayReason.empty()) p.noDisplayReason = "the window could not be opened";
    }
    if (!p.noDisplayReason.empty()) {
      p.window.reset();
      machine.setDisplayAvailable(false);
    } else {
      machine.attachHost(p.window.get());
      AddAnnouncementListener(p.window.get());
      p.control->addViewer(p.window.get(), nullptr);
      p.window->setCommandHandler([&control = *p.control](ViewerCommand command) {
        if (command == ViewerCommand::NextScene) control.nextScene();
        if (command == ViewerCommand::PreviousScene) control.previousScene();
        if (command == ViewerCommand::Restart) control.restart();
      });
      if (!options_.mute) {
        p.audio = std::make_unique<SdlAudio>();
        p.audio->openInBackground();
        p.control->addViewer(nullptr, p.audio.get());
        p.window->setSound(p.audio.get());
      }
    }
  }

  p.scheduler = std::make_unique<Scheduler>(machine, options_.presses, options_.screenshots);
  machine.addClockListener(p.scheduler.get());
  AddAnnouncementListener(p.scheduler.get());
  if (p.wav) p.control->addRecording(p.wav.get());
  machine.restartClock();
  return true;
}

bool HostSession::fullscreen() const {
  return parts_->window && parts_->window->fullscreen();
}

int HostSession::finish(int exitCode) {
  if (!machine_) return exitCode;
  Machine& machine = *machine_;
  Parts& p = *parts_;
  const std::uint64_t endUs = machine.nowUs();
  std::vector<std::string> failures = p.scheduler->failures();
  // A run the viewer ended for a replay before its start moment came is replayed, not failed.
  const bool started = p.control->started() || p.control->replayScene();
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
  int processExitCode = ProcessExitCode(exitCode, !failures.empty());
  if (!started && processExitCode == 0) processExitCode = kBadUsageExitCode;
  if (p.progress) p.progress->runEnded(processExitCode);
  if (!p.noDisplayReason.empty() && exitCode != 0)
    std::fprintf(
        stderr,
        "quintor: no display available (%s); run with --headless to render without a window\n",
        p.noDisplayReason.c_str());

  machine.attachHost(nullptr);
  machine.removeClockListener(p.scheduler.get());
  RemoveAnnouncementListener(p.scheduler.get());
  if (p.progress) {
    machine.removeClockListener(p.progress.get());
    RemoveAnnouncementListener(p.progress.get());
  }
  machine.removeClockListener(p.control.get());
  RemoveAnnouncementListener(p.control.get());
  if (p.window) {
    RemoveAnnouncementListener(p.window.get());
    p.window->setCommandHandler(nullptr);
  }
  replayScene_ = p.control->replayScene();
  p.control.reset();  // takes its sinks from the machine
  machine.setPictureWriter(nullptr);
  machine_ = nullptr;
  return processExitCode;
}
