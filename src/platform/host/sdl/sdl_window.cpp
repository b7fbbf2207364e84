#include "host/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "host/key_names.h"
#include "host/sdl/quiet_stderr.h"
#include "host/sdl/sdl_keys.h"

SdlWindow::SdlWindow(Machine& machine)
    : machine_(machine),
      handedOver_(std::make_unique<Frame>()),
      shown_(std::make_unique<Frame>()),
      pixels_(Frame::kWidth * Frame::kHeight, 0xFF000000) {}

SdlWindow::~SdlWindow() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  SDL_Event wake{};
  wake.type = wakeEventType_;
  SDL_PushEvent(&wake);
  thread_.join();
}

bool SdlWindow::open(std::string* error) {
  std::promise<std::string> opened;
  std::future<std::string> failure = opened.get_future();
  thread_ = std::thread([this, &opened] { run(&opened); });
  const std::string reason = failure.get();
  if (reason.empty()) return true;
  thread_.join();
  if (error) *error = reason;
  return false;
}

// --- the program's thread ---

void SdlWindow::sleepUntil(HostTime deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  posted_.wait_until(lock, deadline, [this] { return !inbox_.empty(); });
}

// Closing the window is Esc; a second request, when the program did not end on the
// first, ends it.
void SdlWindow::pumpEvents() {
  std::vector<HostEvent> events;
  int closeRequests = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    events.swap(inbox_);
    closeRequests = closeRequests_;
  }
  if (closeRequests > 1) machine_.halt(0);
  for (const HostEvent& event : events) machine_.queueHostEvent(event);
  stopSignals_.deliver(machine_);
}

// The frame waits for the window's thread, which shows only the newest.
void SdlWindow::frame(const Frame& picture, std::uint64_t /*timeUs*/) {
  bool wakeWindow = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *handedOver_ = picture;
    wakeWindow = !frameWaiting_;
    frameWaiting_ = true;
  }
  if (!wakeWindow) return;
  SDL_Event wake{};
  wake.type = wakeEventType_;
  if (SDL_PushEvent(&wake) == 1) return;
  std::lock_guard<std::mutex> lock(mutex_);
  frameWaiting_ = false;  // the event queue is full: the next frame tries again
}

// --- the window's thread ---

void SdlWindow::run(std::promise<std::string>* opened) {
  const std::string failure = openWindow();
  opened->set_value(failure);
  if (failure.empty()) {
    SDL_Event event;
    bool stop = false;
    while (!stop && SDL_WaitEvent(&event) == 1) {
      handle(event);
      std::lock_guard<std::mutex> lock(mutex_);
      stop = stop_;
    }
  }
  closeWindow();
}

std::string SdlWindow::openWindow() {
  // Stop signals are the host's, not turned into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  }
  videoStarted_ = true;
  // When no display answers, the video system falls back to drawing off screen; a window
  // nobody sees is no display, unless the user chose that driver.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER"))
    return "the display does not answer";
  wakeEventType_ = SDL_RegisterEvents(1);
  if (wakeEventType_ == static_cast<std::uint32_t>(-1)) return SDL_GetError();
  // The 350 rows stretch by 480/350, not a whole number: filtering keeps rows even.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow("quintor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDefaultWidth, kDefaultHeight, SDL_WINDOW_RESIZABLE);
  if (!window_) return SDL_GetError();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return SDL_GetError();
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               Frame::kWidth, Frame::kHeight);
  if (!texture_) return SDL_GetError();
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                    Frame::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_StartTextInput();
  present();
  return {};
}

void SdlWindow::closeWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  videoStarted_ = false;
}

void SdlWindow::post(const HostEvent& event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back(event);
  }
  posted_.notify_one();
}

void SdlWindow::handle(const SDL_Event& event) {
  if (event.type == wakeEventType_) {
    showNewestFrame();
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      requestClose();
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event);
      break;
    case SDL_TEXTINPUT:
      handleText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        present();
      break;
    default:
      break;
  }
}

void SdlWindow::handleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
    if (event.key.repeat == 0) toggleFullscreen();
    return;
  }
  lastKeyScan_ = PcScanCodeForSdlScancode(key.scancode);
  if (std::optional<HostEvent> pcEvent = EventForSdlKey(key.sym)) post(*pcEvent);
}

// Typed text in CP866, one keystroke per character, on the key that was pressed.
void SdlWindow::handleText(const char* utf8) {
  for (const KeyStroke& key : KeyStrokesForText(utf8, lastKeyScan_)) {
    HostEvent pcEvent;
    pcEvent.kind = HostEvent::Kind::Key;
    pcEvent.key = key;
    post(pcEvent);
  }
  lastKeyScan_ = 0;
}

void SdlWindow::requestClose() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++closeRequests_;
  }
  HostEvent close;
  close.kind = HostEvent::Kind::Close;
  post(close);
}

void SdlWindow::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  present();
}

void SdlWindow::showNewestFrame() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!frameWaiting_) return;
    std::swap(handedOver_, shown_);
    frameWaiting_ = false;
  }
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    pixels_[i] = 0xFF000000u | shown_->rgb[shown_->index[i] & 15];
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                    Frame::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  present();
}

void SdlWindow::present() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}
