#pragma once
// The window host: the 640x350 picture shown at 4:3 in a resizable window (F11 or
// Alt+Enter for full screen), keys passed to the machine as PC keystrokes, closing the
// window as Esc. Waits of the real clock sleep in the window's event wait, so keys wake them.

#include <cstdint>
#include <string>
#include <vector>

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
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the video system and the window; false with the reason when there is no display.
  bool open(std::string* error);

  void sleepUntil(std::uint64_t untilUs) override;
  void pumpEvents() override;
  void frame(const Frame& picture, std::uint64_t timeUs) override;

 private:
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  void handleText(const char* utf8);
  void requestClose();
  void toggleFullscreen();
  void present();

  Machine& machine_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> pixels_;
  // PC scan code of the last key pressed, for the text it types.
  std::uint8_t lastKeyScan_ = 0;
  int closeRequests_ = 0;
};
