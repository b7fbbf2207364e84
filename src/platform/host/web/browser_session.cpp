#include "host/web/browser_session.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "dos/dos_drives.h"
#include "host/exit_codes.h"
#include "host/lecture_texts.h"
#include "host/options.h"
#include "host/replay.h"
#include "host/run_control.h"
#include "host/web/browser_frontend.h"
#include "host/web/browser_page.h"
#include "host/web/page_address.h"
#include "machine/machine.h"

namespace {

namespace fs = std::filesystem;

// The lecture's data as the build put it into the page's files, and drive C:.
constexpr const char* kDataDir = "/data";
constexpr const char* kDriveDir = "/c";

// Drive C: holds a fresh copy of the data: what a run left there is gone.
bool FreshDrive(std::string& error) {
  std::error_code ec;
  fs::remove_all(kDriveDir, ec);
  if (!ec) fs::create_directory(kDriveDir, ec);
  if (!ec) fs::copy(kDataDir, kDriveDir, fs::copy_options::recursive, ec);
  if (ec) error = std::string("drive C: ") + ec.message();
  return !ec;
}

// The start moment of the address, or a message for the page in words.
bool StartOfAddress(const PageAddress& address, int sceneCount, HostOptions& options,
                    std::string& message) {
  if (!address.start) return true;
  const std::string option = "--start=" + *address.start;
  std::string error;
  if (ParseHostOptions({option}, sceneCount, options, error)) return true;
  const std::string reason =
      error.starts_with(option + ": ") ? error.substr(option.size() + 2) : error;
  message = "The address asks to start at \u201c" + *address.start +
            "\u201d, which is no moment of the lecture: " + reason + ".";
  return false;
}

MachineOptions MachineOptionsFor(const HostOptions& options) {
  MachineOptions machine;
  // A start moment is reached on the virtual clock, as a headless run would reach it, with
  // its seed; the page then plays on the real clock, as the window does.
  machine.clock = options.start ? ClockKind::Virtual : ClockKind::Real;
  machine.seed = options.start ? 1u : std::random_device{}();
  return machine;
}

struct RunEnd {
  int exitCode = 0;
  std::uint64_t endUs = 0;
  bool started = false;
  std::optional<ReplayRequest> replay;  // the viewer's jump back that ended the run
};

// One run from the start, shown from options.start on; a replay (host/replay.h) puts the
// viewer's settings of the run it ended back when it shows.
RunEnd RunOnce(const HostOptions& options, const LectureShape& shape,
               BrowserFrontend::Settings settings, const BrowserProgram& program,
               const std::optional<ReplayRequest>& replay) {
  Machine machine(MachineOptionsFor(options));
  RunControl control(machine, options.start, true, shape.sceneCount());
  BrowserFrontend frontend(machine, std::move(settings));
  machine.addClockListener(&control);
  AddAnnouncementListener(&control);
  AddAnnouncementListener(&frontend);
  control.addViewer(&frontend, &frontend);
  if (replay) control.replaying(replay->settings);
  frontend.setCommandHandler([&control](PageCommand command, int scene) {
    if (command == PageCommand::NextScene) control.nextScene();
    if (command == PageCommand::PreviousScene) control.previousScene();
    if (command == PageCommand::Restart) control.restart();
    if (command == PageCommand::GoToScene) control.goToScene(scene);
  });
  machine.attachHost(&frontend);
  machine.restartClock();
  const RunOutcome outcome = RunProgramOnce(machine, {program.run, program.reset}, {});
  RunEnd end;
  end.exitCode = outcome.exitCode;
  end.endUs = machine.nowUs();
  end.started = control.started();
  end.replay = outcome.replay;
  machine.attachHost(nullptr);
  machine.removeClockListener(&control);
  RemoveAnnouncementListener(&control);
  RemoveAnnouncementListener(&frontend);
  ResetDos();
  return end;
}

std::string Seconds(std::uint64_t us) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(us) / 1e6);
  return text;
}

}  // namespace

int RunInBrowser(const LectureShape& shape, const std::string& query,
                 const BrowserProgram& program) {
  std::vector<std::string> warnings;
  BrowserFrontend::Settings settings;
  settings.texts = ReadLectureTexts(kDataDir, shape, warnings);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "quintor: %s\n", warning.c_str());
  for (int chapter = 0; chapter <= shape.sceneCount(); ++chapter)
    PageChapter(chapter, settings.texts.russianTitle(chapter),
                settings.texts.englishTitle(chapter));
  const PageAddress address = ParsePageAddress(query);
  settings.pauseAtFirstPicture = address.paused;
  HostOptions options;
  std::string message;
  if (!StartOfAddress(address, shape.sceneCount(), options, message)) {
    PageRunEnded(kBadUsageExitCode, message);
    return kBadUsageExitCode;
  }

  std::optional<ReplayRequest> replay;
  for (;;) {
    std::string error;
    if (!FreshDrive(error) || !DosInit(kDriveDir, kDriveDir, &error)) {
      PageRunEnded(kInternalErrorExitCode, error);
      return kInternalErrorExitCode;
    }
    const RunEnd end = RunOnce(options, shape, settings, program, replay);
    if (end.replay) {
      program.reset();
      replay = end.replay;
      options = ReplayOptions(options, *replay);
      settings.pauseAtFirstPicture = false;
      continue;
    }
    // A replay's scene is one the lecture has: only the viewer ends it before it comes.
    if (!end.started && !replay) {
      PageRunEnded(kBadUsageExitCode, "The lecture never came to the address's start \u201c" +
                                          *address.start + "\u201d: it ended at " +
                                          Seconds(end.endUs) + " s.");
      return kBadUsageExitCode;
    }
    PageRunEnded(end.exitCode, "");
    return end.exitCode;
  }
}
