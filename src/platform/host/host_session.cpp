#include "host/host_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "host/exit_codes.h"
#include "host/headless/headless_frontend.h"
#include "host/headless/png_writer.h"
#include "host/headless/progress.h"
#include "host/headless/scheduler.h"
#include "host/headless/wav_writer.h"
#include "host/lecture_texts.h"
#include "host/output_file.h"
#include "host/recordings.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_window.h"
#include "host/stop_signals.h"
#include "speaker/speaker.h"

struct HostSession::Parts {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<HeadlessFrontend> headless;
  std::unique_ptr<ProgressReport> progress;
  std::unique_ptr<Scheduler> scheduler;
  std::unique_ptr<Recordings> recordings;
  std::unique_ptr<WavWriter> wav;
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

HostSession::HostSession(const HostOptions& options)
    : options_(options), parts_(std::make_unique<Parts>()) {}

HostSession::~HostSession() {
  if (machine_) finish(0);
}

MachineOptions HostSession::MachineOptionsFor(const HostOptions& options) {
  MachineOptions machine;
  const bool headless = options.host == HostKind::Headless;
  machine.clock = headless && !options.realtime ? ClockKind::Virtual : ClockKind::Real;
  if (options.timeLimitUs) machine.virtualTimeLimitUs = *options.timeLimitUs;
  machine.seed = options.seed ? *options.seed : headless ? 1u : std::random_device{}();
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
  p.recordings = std::make_unique<Recordings>(options_, ProgramDirectory());
  if (!checkOutputs(error)) return false;
  if (!options_.audioPath.empty()) {
    p.wav = std::make_unique<WavWriter>();
    if (!p.wav->open(options_.audioPath, &error)) return false;
  }
  if (!p.recordings->attach(machine, error)) return false;
  machine_ = &machine;
  machine.setPictureWriter(
      [](const Frame& picture, const std::string& path) { return WritePng(picture, path); });

  if (options_.host == HostKind::Headless) {
    p.headless = std::make_unique<HeadlessFrontend>(machine);
    machine.attachHost(p.headless.get());
    p.progress = std::make_unique<ProgressReport>(machine, p.recordings.get(), ::isatty(2) == 1);
    machine.addClockListener(p.progress.get());
  } else {
    p.window = std::make_unique<SdlWindow>(machine);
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
      machine.addFrameSink(p.window.get());
      p.audio = std::make_unique<SdlAudio>();
      // No sound device means a silent run, not an error.
      if (!options_.mute && p.audio->open()) {
        machine.speaker().addSink(p.audio.get());
      } else {
        p.audio.reset();
      }
    }
  }

  p.scheduler = std::make_unique<Scheduler>(machine, options_.presses, options_.screenshots);
  machine.addClockListener(p.scheduler.get());
  if (p.wav) machine.speaker().addSink(p.wav.get());
  machine.restartClock();
  return true;
}

int HostSession::finish(int exitCode) {
  if (!machine_) return exitCode;
  Machine& machine = *machine_;
  Parts& p = *parts_;
  const std::uint64_t endUs = machine.nowUs();
  std::vector<std::string> failures = p.scheduler->failures();
  p.recordings->finish(endUs, failures);
  if (p.wav) {
    std::string error;
    if (!p.wav->finish(endUs, &error)) failures.push_back("--audio: " + error);
  }
  if (p.progress) p.progress->clearLine();
  for (const std::string& missed : p.scheduler->missed())
    std::fprintf(stderr, "quintor: %s did not happen: the run ended at %.1f s\n", missed.c_str(),
                 static_cast<double>(endUs) / 1e6);
  for (const std::string& failure : failures)
    std::fprintf(stderr, "quintor: %s\n", failure.c_str());
  const int processExitCode = ProcessExitCode(exitCode, !failures.empty());
  if (p.progress) p.progress->runEnded(processExitCode);
  if (!p.noDisplayReason.empty() && exitCode != 0)
    std::fprintf(
        stderr,
        "quintor: no display available (%s); run with --headless to render without a window\n",
        p.noDisplayReason.c_str());

  machine.attachHost(nullptr);
  machine.removeClockListener(p.scheduler.get());
  if (p.progress) machine.removeClockListener(p.progress.get());
  if (p.window) machine.removeFrameSink(p.window.get());
  if (p.audio) machine.speaker().removeSink(p.audio.get());
  if (p.wav) machine.speaker().removeSink(p.wav.get());
  machine.setPictureWriter(nullptr);
  machine_ = nullptr;
  return processExitCode;
}
