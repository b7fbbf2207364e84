#pragma once
// The window host: the 640x350 picture shown at 4:3 in a resizable window (F11 or
// Alt+Enter for full screen), keys passed to the machine as PC keystrokes, closing the
// window or a stop signal as Esc. The title names the scene playing.
//
// The window lives on a thread of its own, which owns every SDL video object, looks at the
// window's events every 10 ms and draws the newest published frame as soon as it is handed
// over, straight into the window's pixels (no GPU renderer: a still lecture costs next to
// nothing and a changing one only the rectangles that changed). The program's thread only
// hands frames over and collects the keys, so however slow the display is, it never holds
// the program up. Waits of the real clock sleep until their deadline or a key.
//
// The viewer's own keys never reach the program: PgDn the next scene, PgUp the previous
// one, Home the start of the lecture (handed to the command handler on the program's
// thread), P or Pause to pause and resume (the program is held at its next safe point, the
// clock stopped and the sound paused).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "announce/announcements.h"
#include "host/lecture_texts.h"
#include "host/sdl/picture_scaler.h"
#include "host/stop_signals.h"
#include "machine/machine.h"

struct SDL_Window;
union SDL_Event;
class SdlAudio;

enum class ViewerCommand { NextScene, PreviousScene, Restart };

struct SdlWindowSettings {
  bool fullscreen = false;
  LectureTexts texts;  // the scenes and chapter titles the title names
};

class SdlWindow : public HostFrontend, public FrameSink, public AnnouncementListener {
 public:
  static constexpr int kDefaultWidth = 960;
  static constexpr int kDefaultHeight = 720;

  using Settings = SdlWindowSettings;

  // Stop signals caught by stopSignals reach the program as Esc.
  SdlWindow(Machine& machine, StopSignals& stopSignals, Settings settings = {});
  // Stops the window's thread, which closes the window.
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts the window's thread and waits until it has opened the window; false with the
  // reason when there is no display.
  bool open(std::string* error);
  // Where the viewer's moves go, on the program's thread.
  void setCommandHandler(std::function<void(ViewerCommand)> handler) {
    commands_ = std::move(handler);
  }
  // The sound device paused with the run.
  void setSound(SdlAudio* sound) { sound_ = sound; }
  bool fullscreen() const;

  // On the program's thread.
  void sleepUntil(HostTime deadline) override;
  void pumpEvents() override;
  void frame(const Frame& picture, std::uint64_t timeUs) override;
  void sceneStarted(int scene) override;

 private:
  // On the program's thread.
  void holdWhilePaused();
  void wakeWindow();

  // On the window's thread.
  void run(std::promise<std::string>* opened);
  std::string openWindow();
  void closeWindow();
  bool showWhatIsHandedOver();
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  bool handleViewerKey(const SDL_Event& event);
  void handleText(const char* utf8);
  void requestClose();
  void toggleFullscreen();
  void togglePause();
  void postCommand(ViewerCommand command);
  void showNewestFrame();
  void showTitle();
  void redraw();
  void drawShown();
  void post(const HostEvent& event);

  Machine& machine_;
  Settings settings_;
  StopSignals& stopSignals_;
  std::thread thread_;
  std::function<void(ViewerCommand)> commands_;
  SdlAudio* sound_ = nullptr;

  // Shared by the two threads, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable posted_;      // for the program's thread: keys, commands, pause
  std::condition_variable handedOver_;  // for the window's thread: a frame, a title, stop
  std::vector<HostEvent> inbox_;        // for the machine, in order
  std::vector<ViewerCommand> commandInbox_;
  int closeRequests_ = 0;
  std::unique_ptr<Frame> handedOverFrame_;  // the newest published frame
  bool frameWaiting_ = false;
  bool stop_ = false;
  bool paused_ = false;
  bool fullscreenNow_ = false;
  int scene_ = 0;
  bool titleChanged_ = true;

  // The window's thread's own.
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Frame> shown_;
  PictureScaler scaler_;
  // PC scan code of the last key pressed, for the text it types; a viewer's key types none.
  std::uint8_t lastKeyScan_ = 0;
  bool swallowText_ = false;
};
