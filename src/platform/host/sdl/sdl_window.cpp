#include "host/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "host/key_names.h"
#include "host/sdl/quiet_stderr.h"
#include "host/sdl/sdl_keys.h"

SdlWindow::SdlWindow(Machine& machine)
    : machine_(machine), pixels_(Frame::kWidth * Frame::kHeight, 0xFF000000) {}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(std::string* error) {
  auto fail = [&] {
    if (error) *error = SDL_GetError();
    return false;
  };
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail();
  }
  videoStarted_ = true;
  // When no display answers, the video system falls back to drawing off screen; a window
  // nobody sees is no display, unless the user chose that driver.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    if (error) *error = "the display does not answer";
    return false;
  }
  // The 350 rows stretch by 480/350, not a whole number: filtering keeps rows even.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow("quintor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDefaultWidth, kDefaultHeight, SDL_WINDOW_RESIZABLE);
  if (!window_) return fail();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return fail();
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               Frame::kWidth, Frame::kHeight);
  if (!texture_) return fail();
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                    Frame::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_StartTextInput();
  present();
  return true;
}

void SdlWindow::sleepUntil(std::uint64_t untilUs) {
  const std::uint64_t now = machine_.nowUs();
  if (now >= untilUs) return;
  // Whole milliseconds, rounded up so that a short wait does not spin.
  const auto timeoutMs =
      static_cast<int>(std::min<std::uint64_t>((untilUs - now + 999) / 1000, 1000));
  SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlWindow::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlWindow::handle(const SDL_Event& event) {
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
  if (std::optional<HostEvent> pcEvent = EventForSdlKey(key.sym)) machine_.queueHostEvent(*pcEvent);
}

// Typed text in CP866, one keystroke per character, on the key that was pressed.
void SdlWindow::handleText(const char* utf8) {
  for (const KeyStroke& key : KeyStrokesForText(utf8, lastKeyScan_)) {
    HostEvent pcEvent;
    pcEvent.kind = HostEvent::Kind::Key;
    pcEvent.key = key;
    machine_.queueHostEvent(pcEvent);
  }
  lastKeyScan_ = 0;
}

// Closing the window is Esc; a second request, when the program did not end on the
// first, ends it.
void SdlWindow::requestClose() {
  if (++closeRequests_ > 1) machine_.halt(0);
  HostEvent close;
  close.kind = HostEvent::Kind::Close;
  machine_.queueHostEvent(close);
}

void SdlWindow::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  present();
}

void SdlWindow::frame(const Frame& picture, std::uint64_t /*timeUs*/) {
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    pixels_[i] = 0xFF000000u | picture.rgb[picture.index[i] & 15];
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
