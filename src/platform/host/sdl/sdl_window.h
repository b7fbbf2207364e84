#pragma once
// The window host: the 640x350 picture shown at 4:3 in a resizable window (F11 or
// Alt+Enter for full screen), sharply scaled (picture_scaler.h), with what the window tells
// the viewer drawn over it and never into the picture (on_screen_display.h); keys passed to
// the machine as PC keystrokes; closing the window, a stop signal or the loss of the display
// as Esc. The title names the scene on the screen. The window outlives the runs of a replay
// (host/replay.h): each run attaches its machine, and the size, place and full screen stay.
//
// The window lives on a thread of its own, which owns every SDL video object. It sleeps in
// poll() until the display sends something, the program's thread hands something over (a
// frame, the scene, a message) or a stop signal comes; by itself it wakes only to take a
// message away, and while the lecture plays a few times a second in case an input method
// answers on a channel of its own. It draws the parts of the window that changed, the
// newest frame with the boxes over it, straight into the window's pixels (window_canvas.h;
// no GPU renderer: a still lecture costs next to nothing and a changing one only the
// rectangles that changed). The program's thread only hands frames over and collects the
// keys, so however slow the display is, it never holds the program up. Waits of the real
// clock sleep until their deadline or a key.
//
// The viewer's own keys never reach the program: PgDn, PgUp and Home move through the
// lecture (handed to the command handler on the program's thread); P or Pause pauses and
// resumes (the program is held at its next safe point, the clock stopped, the sound paused,
// and nothing wakes until an event); M switches the host's sound off and on; F12 or PrtSc
// saves the picture in the pictures folder (host/viewer_screenshot.h); F1 or ? shows the
// help until any key.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "announce/announcements.h"
#include "host/lecture_texts.h"
#include "host/options.h"
#include "host/run_control.h"
#include "host/sdl/on_screen_display.h"
#include "host/sdl/picture_scaler.h"
#include "host/sdl/window_size.h"
#include "host/stop_signals.h"
#include "machine/machine.h"

struct SDL_Window;
union SDL_Event;
class SdlAudio;
class WindowCanvas;
class X11Watch;

enum class ViewerCommand { NextScene, PreviousScene, Restart };

struct SdlWindowSettings {
  bool fullscreen = false;
  std::optional<WindowSize> size;  // none: as large as fits the display (window_size.h)
  LectureTexts texts;              // the scenes and chapter titles the title names
  std::string picturesFolder = ".";
};

class SdlWindow : public HostFrontend,
                  public FrameSink,
                  public AnnouncementListener,
                  public SceneDisplay {
 public:
  using Settings = SdlWindowSettings;

  // Stop signals caught by stopSignals reach the program as Esc.
  explicit SdlWindow(StopSignals& stopSignals, Settings settings = {});
  // Stops the window's thread, which closes the window.
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts the window's thread and waits until it has opened the window; false with the
  // reason when there is no display.
  bool open(std::string* error);
  // The machine of the run in progress, on the program's thread; keys go to it. Keys and
  // moves not yet taken are dropped. Null between runs.
  void attachMachine(Machine* machine);
  // Where the viewer's moves go, on the program's thread.
  void setCommandHandler(std::function<void(ViewerCommand)> handler) {
    commands_ = std::move(handler);
  }
  // The sound device paused with the run and muted with M; kept across runs.
  void setSound(SdlAudio* sound);
  bool fullscreen() const;
  // A message over the picture for a while: lines of UTF-8. From any thread.
  void showMessage(std::vector<std::string> lines);
  // Whether the display was lost (the connection to it, or the window), and how.
  bool displayLost() const;
  std::string displayLostReason() const;

  // On the program's thread.
  void sleepUntil(HostTime deadline) override;
  void pumpEvents() override;
  void frame(const Frame& picture, std::uint64_t timeUs) override;
  void sceneShown(int scene, std::uint64_t sceneStartUs, bool jumped) override;
  void settingsChanged(const LectureSettings& settings) override;

 private:
  // On the program's thread.
  void holdWhilePaused();
  void wakeWindow();

  // On the window's thread.
  void run(std::promise<std::string>* opened);
  std::string openWindow();
  struct WindowPlacement {
    WindowSize size;
    WindowPlace place;
  };
  WindowPlacement placement(const WindowFrame& frame) const;
  void closeWindow();
  bool showWhatIsHandedOver();
  void sleepUntilSomething();
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  bool handleViewerKey(const SDL_Event& event);
  void handleText(const char* utf8);
  void requestClose();
  void noteDisplayLost();
  void toggleFullscreen();
  void togglePause();
  void toggleHelp();
  void toggleMute();
  void saveScreenshot();
  void postCommand(ViewerCommand command);
  void message(const std::vector<std::string>& lines);
  void showTitleAndPause();
  void redraw();
  void drawAll();
  void drawShown(bool pictureChanged);
  void paint(const std::vector<PictureScaler::Rect>& parts);
  void post(const HostEvent& event);

  Settings settings_;
  StopSignals& stopSignals_;
  std::thread thread_;
  Machine* machine_ = nullptr;  // the program's thread's
  std::function<void(ViewerCommand)> commands_;
  std::optional<LectureSettings> lastSettings_;  // as last heard, over all runs
  int wakeFd_ = -1;                              // an eventfd the window's thread sleeps on

  // Shared by the two threads, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable posted_;  // for the program's thread: keys, commands, pause's end
  std::vector<HostEvent> inbox_;    // for the machine, in order
  std::vector<ViewerCommand> commandInbox_;
  int closeRequests_ = 0;
  std::unique_ptr<Frame> handedOverFrame_;  // the newest published frame
  std::uint64_t handedOverTimeUs_ = 0;
  bool frameWaiting_ = false;
  bool stop_ = false;
  bool paused_ = false;
  bool fullscreenNow_ = false;
  int scene_ = 0;
  std::uint64_t sceneStartUs_ = 0;
  bool shownChanged_ = true;  // the title or the pause mark is to be shown again
  std::vector<std::vector<std::string>> messages_;  // for the window's thread to show
  SdlAudio* sound_ = nullptr;
  bool muted_ = false;
  std::string lostReason_;
  std::atomic<bool> lost_{false};

  // The window's thread's own.
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11Watch> x11_;
  std::unique_ptr<WindowCanvas> canvas_;
  int width_ = 0, height_ = 0;
  std::unique_ptr<Frame> shown_;
  std::uint64_t shownTimeUs_ = 0;
  bool anyShown_ = false;
  PictureScaler scaler_;
  OnScreenDisplay osd_;
  std::vector<OnScreenDisplay::Box> drawnBoxes_;
  std::uint32_t ink_ = 0xFFFFFFFF;
  // PC scan code of the last key pressed, for the text it types; a viewer's key types none.
  std::uint8_t lastKeyScan_ = 0;
  bool swallowText_ = false;
};
