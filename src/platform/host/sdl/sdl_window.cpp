#include "host/sdl/sdl_window.h"

#include <SDL.h>
#include <langinfo.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "host/key_names.h"
#include "host/sdl/quiet_stderr.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/window_title.h"

namespace {

// How often a paused program looks for a stop signal.
constexpr auto kPausedSignalPoll = std::chrono::milliseconds(100);
// How often the window's thread looks at the window's events when nothing is handed over.
constexpr auto kWindowEventPoll = std::chrono::milliseconds(10);

// The title is UTF-8, and the X display takes it as such only while the character type of
// the locale is UTF-8: the user's when it is, otherwise C.UTF-8.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

SdlWindow::SdlWindow(Machine& machine, StopSignals& stopSignals, Settings settings)
    : machine_(machine),
      settings_(std::move(settings)),
      stopSignals_(stopSignals),
      handedOverFrame_(std::make_unique<Frame>()),
      shown_(std::make_unique<Frame>()) {}

SdlWindow::~SdlWindow() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  handedOver_.notify_one();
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

bool SdlWindow::fullscreen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fullscreenNow_;
}

// --- the program's thread ---

void SdlWindow::sleepUntil(HostTime deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  posted_.wait_until(lock, deadline,
                     [this] { return !inbox_.empty() || !commandInbox_.empty() || paused_; });
}

// Closing the window is Esc; a second request, when the program did not end on the
// first, ends it. The viewer's moves are made here, between the program's steps.
void SdlWindow::pumpEvents() {
  holdWhilePaused();
  std::vector<HostEvent> events;
  std::vector<ViewerCommand> commands;
  int closeRequests = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    events.swap(inbox_);
    commands.swap(commandInbox_);
    closeRequests = closeRequests_;
  }
  if (closeRequests > 1) machine_.halt(0);
  for (const HostEvent& event : events) machine_.queueHostEvent(event);
  stopSignals_.deliver(machine_);
  if (commands_) {
    for (ViewerCommand command : commands) commands_(command);
  }
}

// The program stays here while the viewer has it paused; the time it stays does not count
// on the machine's clock, and the sound device pauses with it. Closing the window, a stop
// signal, Esc or a move ends the pause.
void SdlWindow::holdWhilePaused() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!paused_) return;
  const auto start = std::chrono::steady_clock::now();
  if (sound_) sound_->setPaused(true);
  const int signalled = StopSignals::first();
  while (paused_ && StopSignals::first() == signalled)
    posted_.wait_for(lock, kPausedSignalPoll, [this] { return !paused_; });
  paused_ = false;
  titleChanged_ = true;
  lock.unlock();
  if (sound_) sound_->setPaused(false);
  wakeWindow();
  machine_.skipHostTime(std::chrono::steady_clock::now() - start);
}

// The frame waits for the window's thread, which shows only the newest.
void SdlWindow::frame(const Frame& picture, std::uint64_t /*timeUs*/) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *handedOverFrame_ = picture;
    frameWaiting_ = true;
  }
  wakeWindow();
}

void SdlWindow::sceneStarted(int scene) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scene_ = scene;
    titleChanged_ = true;
  }
  wakeWindow();
}

// The window's thread is woken through a condition of our own, not through SDL's event
// queue: on X, an event pushed from another thread wakes the waiting thread by a message
// sent on a second connection to the server, which can reach the server before the window
// exists or after it is gone, and the server's error then ends the process.
void SdlWindow::wakeWindow() {
  handedOver_.notify_one();
}

// --- the window's thread ---

void SdlWindow::run(std::promise<std::string>* opened) {
  const std::string failure = openWindow();
  opened->set_value(failure);
  if (failure.empty()) {
    while (showWhatIsHandedOver()) {
      SDL_Event event;
      while (SDL_PollEvent(&event) == 1) handle(event);
    }
  }
  closeWindow();
  // SDL keeps per-thread data (its error text) for threads it did not start itself; this
  // one ends here, so the data goes with it.
  SDL_TLSCleanup();
}

std::string SdlWindow::openWindow() {
  UseUtf8CharacterType();
  // Stop signals are the host's, not turned into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own pixels, not a texture of a GPU renderer (which on a machine without
  // one is a software rasteriser of many threads and much memory).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  const std::uint32_t flags =
      SDL_WINDOW_RESIZABLE | (settings_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("quintor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDefaultWidth, kDefaultHeight, flags);
  if (!window_) return SDL_GetError();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fullscreenNow_ = settings_.fullscreen;
  }
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return SDL_GetError();
  if (surface->format->BytesPerPixel != 4) return "the display's pixels are not 32-bit";
  SDL_StartTextInput();
  showTitle();
  redraw();
  return {};
}

void SdlWindow::closeWindow() {
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  window_ = nullptr;
  videoStarted_ = false;
}

void SdlWindow::post(const HostEvent& event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back(event);
    // Esc ends a pause, so that the viewer can always quit.
    if (event.kind == HostEvent::Kind::Close || event.key.ch == 27) paused_ = false;
  }
  posted_.notify_one();
}

// Waits until a frame or a title is handed over, or the events' next look is due, and
// shows what came; false when the window is to close.
bool SdlWindow::showWhatIsHandedOver() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    handedOver_.wait_for(lock, kWindowEventPoll,
                         [this] { return stop_ || frameWaiting_ || titleChanged_; });
    if (stop_) return false;
  }
  showTitle();
  showNewestFrame();
  return true;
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
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window_);
      break;
    default:
      break;
  }
}

void SdlWindow::handleKeyDown(const SDL_Event& event) {
  if (handleViewerKey(event)) return;
  const SDL_Keysym& key = event.key.keysym;
  lastKeyScan_ = PcScanCodeForSdlScancode(key.scancode);
  if (std::optional<HostEvent> pcEvent = EventForSdlKey(key.sym)) post(*pcEvent);
}

// The viewer's keys, which the program never sees; P by its place on the keyboard, so that
// it works in every layout, and without the letter it would type.
bool SdlWindow::handleViewerKey(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool first = event.key.repeat == 0;
  if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
    if (first) toggleFullscreen();
  } else if (key.sym == SDLK_PAUSE || key.scancode == SDL_SCANCODE_P) {
    swallowText_ = key.scancode == SDL_SCANCODE_P;
    if (first) togglePause();
  } else if (key.sym == SDLK_PAGEDOWN) {
    postCommand(ViewerCommand::NextScene);
  } else if (key.sym == SDLK_PAGEUP) {
    if (first) postCommand(ViewerCommand::PreviousScene);
  } else if (key.sym == SDLK_HOME) {
    if (first) postCommand(ViewerCommand::Restart);
  } else {
    return false;
  }
  return true;
}

// Typed text in CP866, one keystroke per character, on the key that was pressed.
void SdlWindow::handleText(const char* utf8) {
  if (swallowText_) {
    swallowText_ = false;
    return;
  }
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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fullscreenNow_ = !fullscreen;
  }
  redraw();
}

void SdlWindow::togglePause() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = !paused_;
    titleChanged_ = true;
  }
  posted_.notify_one();
  showTitle();
}

// A move ends a pause.
void SdlWindow::postCommand(ViewerCommand command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commandInbox_.push_back(command);
    paused_ = false;
  }
  posted_.notify_one();
}

void SdlWindow::showTitle() {
  std::string title;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!titleChanged_) return;
    titleChanged_ = false;
    title = WindowTitle(settings_.texts, scene_, paused_);
  }
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::showNewestFrame() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!frameWaiting_) return;
    std::swap(handedOverFrame_, shown_);
    frameWaiting_ = false;
  }
  drawShown();
}

// The window's pixels are new (a new size, full screen): all of them are drawn.
void SdlWindow::redraw() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface) scaler_.resize(surface->w, surface->h);
  drawShown();
}

void SdlWindow::drawShown() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->BytesPerPixel != 4) return;
  std::array<std::uint32_t, 16> colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const std::uint32_t rgb = shown_->rgb[i];
    colors[i] = SDL_MapRGB(surface->format, static_cast<std::uint8_t>(rgb >> 16),
                           static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const PictureScaler::Rect changed = scaler_.draw(
      *shown_, colors, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (changed.empty()) return;
  const SDL_Rect rect{changed.x, changed.y, changed.w, changed.h};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}
