#pragma once
// The browser host: the 640x350 picture on the page's canvas, the page's keys passed to the
// machine as PC keystrokes, the speaker's tones to the page's Web Audio, the scene and the
// captions to the page's chapters and subtitles.
//
// The program runs on the page's own thread; its waits of the real clock sleep through the
// page's event loop (the build's asyncify unwinds the program and rewinds it when the sleep
// is over), and while it runs ahead on the virtual clock it lets the page in every 50 ms, so
// that the page keeps drawing and hearing the viewer. The page's calls (keys, the viewer's
// moves, pause) arrive while the program sleeps and are acted on at its next safe point.
//
// The viewer's own keys are the page's: PgDn the next scene, PgUp the start of the scene
// playing (the one before within its first 2 s), Home
// the start, a chapter of the list that scene, P or Pause to pause and resume (the program
// held at its next safe point, the clock stopped, the sound paused).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "announce/announcements.h"
#include "host/lecture_texts.h"
#include "machine/machine.h"
#include "speaker/speaker.h"

enum class PageCommand { NextScene, PreviousScene, Restart, GoToScene };

struct BrowserFrontendSettings {
  LectureTexts texts;
  bool pauseAtFirstPicture = false;  // the address's "paused"
};

class BrowserFrontend : public HostFrontend,
                        public FrameSink,
                        public AudioSink,
                        public AnnouncementListener {
 public:
  using Settings = BrowserFrontendSettings;

  // The page's calls go to the frontend made last, while it lives.
  BrowserFrontend(Machine& machine, Settings settings);
  ~BrowserFrontend() override;
  BrowserFrontend(const BrowserFrontend&) = delete;
  BrowserFrontend& operator=(const BrowserFrontend&) = delete;

  // Where the viewer's moves go, at the program's safe points; scene for GoToScene.
  void setCommandHandler(std::function<void(PageCommand, int scene)> handler) {
    commands_ = std::move(handler);
  }

  void sleepUntil(HostTime deadline) override;
  void pumpEvents() override;
  void frame(const Frame& picture, std::uint64_t timeUs) override;
  void tone(std::uint64_t timeUs, double hz) override;
  void sceneStarted(int scene) override;
  void captionShown(int section, int window, const std::vector<std::string>& lines) override;
  void captionHidden() override;
  void settingsChanged(const LectureSettings& settings) override;

  // From the page. keyDown: true when the PC has the key (the page then keeps it from the
  // browser).
  bool keyDown(std::string_view key, std::string_view code);
  void command(PageCommand command, int scene);
  void setPaused(bool paused);

 private:
  struct Command {
    PageCommand command;
    int scene;
  };

  void holdWhilePaused();
  void letThePageIn();
  void sleepFor(std::chrono::milliseconds time);
  void noteGoingAhead();
  std::string documentTitle() const;

  Machine& machine_;
  Settings settings_;
  std::function<void(PageCommand, int)> commands_;
  std::vector<HostEvent> inbox_;
  std::vector<Command> commandInbox_;
  bool paused_ = false;
  bool pictureShown_ = false;
  bool goingAhead_ = false;
  int scene_ = 0;
  HostTime lastSleepEnd_;
  std::unique_ptr<Frame> shown_;  // the picture on the canvas
  std::vector<std::uint8_t> rgba_;
};
