#pragma once
// The window host: the 640x350 picture shown at 4:3 in a resizable window (F11 or
// Alt+Enter for full screen), keys passed to the machine as PC keystrokes, closing the
// window or a stop signal as Esc.
//
// The window lives on a thread of its own, which owns every SDL video object, waits for the
// window's events and shows the newest published frame whenever it gets to it. The program's
// thread only hands frames over and collects the keys, so however slow the display is, it
// never holds the program up. Waits of the real clock sleep until their deadline or a key.

#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/stop_signals.h"
#include "machine/machine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class SdlWindow : public HostFrontend, public FrameSink {
 public:
  // The picture's 640x350 pixels fill a 4:3 area: 640x480 logical units, scaled to fit.
  static constexpr int kLogicalWidth = 640;
  static constexpr int kLogicalHeight = 480;
  static constexpr int kDefaultWidth = 960;
  static constexpr int kDefaultHeight = 720;

  explicit SdlWindow(Machine& machine);
  // Stops the window's thread, which closes the window.
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts the window's thread and waits until it has opened the window; false with the
  // reason when there is no display.
  bool open(std::string* error);

  // On the program's thread.
  void sleepUntil(HostTime deadline) override;
  void pumpEvents() override;
  void frame(const Frame& picture, std::uint64_t timeUs) override;

 private:
  // On the window's thread.
  void run(std::promise<std::string>* opened);
  std::string openWindow();
  void closeWindow();
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  void handleText(const char* utf8);
  void requestClose();
  void toggleFullscreen();
  void showNewestFrame();
  void present();
  void post(const HostEvent& event);

  Machine& machine_;
  StopSignals stopSignals_;
  std::thread thread_;
  std::uint32_t wakeEventType_ = 0;  // tells the window's thread to look at frames and stop_

  // Shared by the two threads, under mutex_.
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<HostEvent> inbox_;  // for the machine, in order
  int closeRequests_ = 0;
  std::unique_ptr<Frame> handedOver_;  // the newest published frame
  bool frameWaiting_ = false;
  bool stop_ = false;

  // The window's thread's own.
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<Frame> shown_;
  std::vector<std::uint32_t> pixels_;
  // PC scan code of the last key pressed, for the text it types.
  std::uint8_t lastKeyScan_ = 0;
};
