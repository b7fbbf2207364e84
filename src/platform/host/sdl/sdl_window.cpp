#include "host/sdl/sdl_window.h"

#include <SDL.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/key_names.h"
#include "host/sdl/quiet_stderr.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/window_canvas.h"
#include "host/sdl/window_help.h"
#include "host/sdl/window_size.h"
#include "host/sdl/window_title.h"
#include "host/sdl/x11_watch.h"
#include "host/viewer_screenshot.h"

namespace {

using Clock = std::chrono::steady_clock;

// While the lecture plays, the longest the window's thread sleeps without an event: an
// input method may hand text over on a channel of its own, which poll() does not watch.
constexpr int kPlayingSleepMs = 250;
// Without a descriptor of the display to sleep on (not X), how often its events are read.
constexpr int kNoDisplayFdPollMs = 10;

// The title is UTF-8, and the X display takes it as such only while the character type of
// the locale is UTF-8: the user's when it is, otherwise C.UTF-8.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

// "speed 2x", "speed 1/2x": the lecture's pace against its own.
std::string SpeedText(double waitFactor) {
  char text[48];
  if (waitFactor <= 1) {
    std::snprintf(text, sizeof text, "speed %.3gx", 1 / waitFactor);
  } else {
    std::snprintf(text, sizeof text, "speed 1/%.3gx", waitFactor);
  }
  return text;
}

// The path of a saved picture as the viewer knows it: the home directory as "~", the
// working directory left out.
std::string ShortPath(const std::string& path) {
  if (path.starts_with("./")) return path.substr(2);
  const char* home = std::getenv("HOME");
  if (home && *home == '/' && path.starts_with(std::string(home) + "/"))
    return "~" + path.substr(std::string_view(home).size());
  return path;
}

}  // namespace

SdlWindow::SdlWindow(StopSignals& stopSignals, Settings settings)
    : settings_(std::move(settings)),
      stopSignals_(stopSignals),
      wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      handedOverFrame_(std::make_unique<Frame>()),
      shown_(std::make_unique<Frame>()) {}

SdlWindow::~SdlWindow() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wakeWindow();
    thread_.join();
  }
  if (wakeFd_ >= 0) close(wakeFd_);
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

void SdlWindow::attachMachine(Machine* machine) {
  machine_ = machine;
  std::lock_guard<std::mutex> lock(mutex_);
  inbox_.clear();
  commandInbox_.clear();
}

void SdlWindow::setSound(SdlAudio* sound) {
  std::lock_guard<std::mutex> lock(mutex_);
  sound_ = sound;
  if (sound_) sound_->setMuted(muted_);
}

bool SdlWindow::fullscreen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fullscreenNow_;
}

void SdlWindow::showMessage(std::vector<std::string> lines) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(std::move(lines));
  }
  wakeWindow();
}

bool SdlWindow::displayLost() const {
  return lost_.load();
}

std::string SdlWindow::displayLostReason() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lostReason_;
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
  if (!machine_) return;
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
  if (closeRequests > 1) machine_->halt(0);
  for (const HostEvent& event : events) machine_->queueHostEvent(event);
  stopSignals_.deliver(*machine_);
  if (commands_) {
    for (ViewerCommand command : commands) commands_(command);
  }
}

// The program stays here while the viewer has it paused; the time it stays does not count
// on the machine's clock, and the sound device pauses with it. Closing the window, a stop
// signal, Esc or a move ends the pause (the window's thread wakes this one for each).
void SdlWindow::holdWhilePaused() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!paused_) return;
  const auto start = Clock::now();
  SdlAudio* sound = sound_;
  lock.unlock();
  if (sound) sound->setPaused(true);
  lock.lock();
  posted_.wait(lock, [this] { return !paused_; });
  shownChanged_ = true;
  lock.unlock();
  if (sound) sound->setPaused(false);
  wakeWindow();
  machine_->skipHostTime(Clock::now() - start);
}

// The frame waits for the window's thread, which shows only the newest.
void SdlWindow::frame(const Frame& picture, std::uint64_t timeUs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *handedOverFrame_ = picture;
    handedOverTimeUs_ = timeUs;
    frameWaiting_ = true;
  }
  wakeWindow();
}

// A jump names the scene jumped to over the picture: its number and its titles.
void SdlWindow::sceneShown(int scene, std::uint64_t sceneStartUs, bool jumped) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scene_ = scene;
    sceneStartUs_ = sceneStartUs;
    shownChanged_ = true;
    if (jumped) {
      const LectureTexts& texts = settings_.texts;
      std::vector<std::string> lines;
      if (scene > 0) {
        lines.push_back(std::to_string(scene) + "/" + std::to_string(texts.shape.sceneCount()) +
                        "  " + texts.russianTitle(scene));
      } else {
        lines.push_back("the lecture from its start");
        if (texts.titled(0)) lines.push_back(texts.russianTitle(0));
      }
      if (scene > 0 && !texts.englishTitle(scene).empty())
        lines.push_back(texts.englishTitle(scene));
      messages_.push_back(std::move(lines));
    }
  }
  wakeWindow();
}

// Settings put back as they were (in a replay) are no news.
void SdlWindow::settingsChanged(const LectureSettings& settings) {
  if (settings == lastSettings_) return;
  lastSettings_ = settings;
  showMessage({SpeedText(settings.waitFactor),
               settings.soundOn ? "sound effects on (S)" : "sound effects off (S)"});
}

// The window's thread sleeps on an eventfd of its own, not on SDL's event queue: on X, an
// event pushed from another thread wakes the waiting thread by a message sent on a second
// connection to the server, which can reach the server before the window exists or after
// it is gone, and the server's error then ends the process.
void SdlWindow::wakeWindow() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
}

// --- the window's thread ---

void SdlWindow::run(std::promise<std::string>* opened) {
  const std::string failure = openWindow();
  opened->set_value(failure);
  if (failure.empty()) {
    while (showWhatIsHandedOver()) {
      SDL_Event event;
      while (!x11_->lost() && SDL_PollEvent(&event) == 1) handle(event);
      if (x11_->lost()) {
        noteDisplayLost();
        break;
      }
      sleepUntilSomething();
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
  // Made where and as large as it belongs, with the frame the desktop draws around it
  // assumed; once shown, the frame is known and the window placed again by it.
  const WindowPlacement first = placement(kAssumedFrame);
  window_ = SDL_CreateWindow(
      "quintor", first.place.x, first.place.y, first.size.width, first.size.height,
      SDL_WINDOW_RESIZABLE | (settings_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window_) return SDL_GetError();
  x11_ = std::make_unique<X11Watch>(window_);
  // Setting it puts a window back to its size out of full screen.
  if (!settings_.fullscreen)
    SDL_SetWindowMinimumSize(window_, kMinWindowSize.width, kMinWindowSize.height);
  WindowFrame frame;
  if (!settings_.fullscreen &&
      SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
          0 &&
      frame != kAssumedFrame) {
    const WindowPlacement framed = placement(frame);
    SDL_SetWindowSize(window_, framed.size.width, framed.size.height);
    SDL_SetWindowPosition(window_, framed.place.x, framed.place.y);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fullscreenNow_ = settings_.fullscreen;
  }
  canvas_ = MakeX11Canvas(window_);
  std::string error;
  if (!canvas_) canvas_ = MakeSurfaceCanvas(window_, &error);
  if (!canvas_) return error;
  ink_ = canvas_->pixel(0xFF, 0xFF, 0xFF);
  SDL_StartTextInput();
  showTitleAndPause();
  redraw();
  return {};
}

// The size the viewer asked for, or the largest multiple of 640x480 that fits the display's
// usable area with frame around it, centred there.
SdlWindow::WindowPlacement SdlWindow::placement(const WindowFrame& frame) const {
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) SDL_GetDisplayBounds(display, &bounds);
  const ScreenArea usable{bounds.x, bounds.y, bounds.w, bounds.h};
  const WindowSize size = settings_.size ? *settings_.size : FirstWindowSize(usable, frame);
  return {size, CentredPlace(usable, frame, size)};
}

// A lost display is left as it is: closing a window waits for the display to say it is
// gone, which a lost one never does.
void SdlWindow::closeWindow() {
  const bool lost = x11_ && x11_->lost();
  canvas_.reset();
  if (window_ && !lost) SDL_DestroyWindow(window_);
  if (videoStarted_ && !lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  window_ = nullptr;
  videoStarted_ = false;
  x11_.reset();  // after the display is closed: it watches the connection to the end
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

// Shows what was handed over: the newest frame, the title, messages; takes a message away
// whose time is over. False when the window is to close.
bool SdlWindow::showWhatIsHandedOver() {
  bool pictureChanged = false;
  std::vector<std::vector<std::string>> messages;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return false;
    if (frameWaiting_) {
      std::swap(handedOverFrame_, shown_);
      shownTimeUs_ = handedOverTimeUs_;
      frameWaiting_ = false;
      pictureChanged = anyShown_ = true;
    }
    messages.swap(messages_);
  }
  const auto now = Clock::now();
  for (const auto& lines : messages) osd_.showMessage(lines, now);
  osd_.expire(now);
  showTitleAndPause();
  drawShown(pictureChanged);
  return true;
}

// Until the display sends something, something is handed over, a stop signal comes or the
// message's time is over. Every event SDL had read from the display was taken before, so
// that nothing waits unseen in its queue while this thread sleeps.
void SdlWindow::sleepUntilSomething() {
  std::vector<pollfd> fds;
  if (wakeFd_ >= 0) fds.push_back({wakeFd_, POLLIN, 0});
  if (x11_->fd() >= 0) fds.push_back({x11_->fd(), POLLIN, 0});
  if (StopSignals::wakeFd() >= 0) fds.push_back({StopSignals::wakeFd(), POLLIN, 0});
  int timeoutMs = -1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!paused_) timeoutMs = kPlayingSleepMs;
  }
  if (x11_->fd() < 0) timeoutMs = kNoDisplayFdPollMs;
  if (const auto change = osd_.nextChange()) {
    const auto untilMs =
        std::chrono::ceil<std::chrono::milliseconds>(*change - Clock::now()).count();
    const int ms = static_cast<int>(std::clamp<long long>(untilMs, 0, 60'000));
    timeoutMs = timeoutMs < 0 ? ms : std::min(timeoutMs, ms);
  }
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  std::uint64_t count = 0;
  if (wakeFd_ >= 0) {
    [[maybe_unused]] const ssize_t got = read(wakeFd_, &count, sizeof count);
  }
  char bytes[64];
  if (StopSignals::wakeFd() >= 0 &&
      read(StopSignals::wakeFd(), bytes, sizeof bytes) > 0) {  // a stop signal ends a pause
    {
      std::lock_guard<std::mutex> lock(mutex_);
      paused_ = false;
    }
    posted_.notify_one();
  }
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
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) drawAll();
      break;
    default:
      break;
  }
}

// With the help shown, a key only closes it.
void SdlWindow::handleKeyDown(const SDL_Event& event) {
  swallowText_ = true;
  if (osd_.helpShown()) {
    toggleHelp();
    return;
  }
  if (handleViewerKey(event)) return;
  swallowText_ = false;
  const SDL_Keysym& key = event.key.keysym;
  lastKeyScan_ = PcScanCodeForSdlScancode(key.scancode);
  if (std::optional<HostEvent> pcEvent = EventForSdlKey(key.sym)) post(*pcEvent);
}

// The viewer's keys, which the program never sees; P and M by their place on the keyboard,
// so that they work in every layout, and without the letter they would type.
bool SdlWindow::handleViewerKey(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool first = event.key.repeat == 0;
  if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
    if (first) toggleFullscreen();
  } else if (key.sym == SDLK_PAUSE || key.scancode == SDL_SCANCODE_P) {
    if (first) togglePause();
  } else if (key.scancode == SDL_SCANCODE_M) {
    if (first) toggleMute();
  } else if (key.sym == SDLK_F1) {
    if (first) toggleHelp();
  } else if (key.sym == SDLK_F12 || key.sym == SDLK_PRINTSCREEN || key.sym == SDLK_SYSREQ) {
    if (first) saveScreenshot();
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

// Typed text in CP866, one keystroke per character, on the key that was pressed; "?"
// is the help's.
void SdlWindow::handleText(const char* utf8) {
  if (swallowText_) {
    swallowText_ = false;
    return;
  }
  if (std::string_view(utf8) == "?") {
    toggleHelp();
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

// The display is gone: the run ends as a close of the window ends it, and this thread
// touches the display no more.
void SdlWindow::noteDisplayLost() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lostReason_ = x11_->lostReason();
  }
  lost_.store(true);
  requestClose();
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
    shownChanged_ = true;
  }
  posted_.notify_one();
  showTitleAndPause();
  drawShown(false);
}

void SdlWindow::toggleHelp() {
  if (osd_.helpShown()) {
    osd_.hideHelp();
  } else {
    osd_.showHelp(WindowHelp(settings_.picturesFolder));
  }
  drawShown(false);
}

void SdlWindow::toggleMute() {
  SdlAudio* sound = nullptr;
  bool muted = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sound = sound_;
    if (sound) muted = muted_ = !muted_;
  }
  if (!sound) {
    message({"no sound (--mute)"});
  } else if (!sound->playing()) {
    message({"no sound device"});
  } else {
    sound->setMuted(muted);
    message({muted ? "sound off (M)" : "sound on (M)"});
  }
}

// The picture on the screen, at the moment its frame was published in the scene shown.
void SdlWindow::saveScreenshot() {
  if (!anyShown_) {
    message({"no picture yet"});
    return;
  }
  int scene = 0;
  std::uint64_t sceneStartUs = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scene = scene_;
    sceneStartUs = sceneStartUs_;
  }
  const std::uint64_t inScene = shownTimeUs_ - std::min(shownTimeUs_, sceneStartUs);
  std::string error;
  const std::string path =
      SaveViewerScreenshot(*shown_, settings_.picturesFolder, scene, inScene, &error);
  if (path.empty()) {
    std::fprintf(stderr, "quintor: the picture could not be saved: %s\n", error.c_str());
    message({"the picture could not be saved:", error});
    return;
  }
  std::fprintf(stderr, "quintor: the picture is saved as %s\n", path.c_str());
  message({"picture saved as", ShortPath(path)});
}

// A move ends a pause.
void SdlWindow::postCommand(ViewerCommand command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commandInbox_.push_back(command);
    paused_ = false;
    shownChanged_ = true;
  }
  posted_.notify_one();
}

void SdlWindow::message(const std::vector<std::string>& lines) {
  osd_.showMessage(lines, Clock::now());
  drawShown(false);
}

void SdlWindow::showTitleAndPause() {
  std::string title;
  bool paused = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!shownChanged_) return;
    shownChanged_ = false;
    paused = paused_;
    title = WindowTitle(settings_.texts, scene_, paused_);
  }
  osd_.setPaused(paused);
  SDL_SetWindowTitle(window_, title.c_str());
}

// The window's pixels are new (a new size, full screen): all of them are drawn.
void SdlWindow::redraw() {
  canvas_->size(width_, height_);
  scaler_.resize(width_, height_);
  drawShown(true);
}

void SdlWindow::drawAll() {
  drawnBoxes_ = osd_.layout(scaler_.area(), width_, height_);
  paint({{0, 0, width_, height_}});
}

// What changed: the picture's changes, and where the display's boxes were and are when
// they changed. Each part is painted whole, the boxes over the picture.
void SdlWindow::drawShown(bool pictureChanged) {
  std::vector<PictureScaler::Rect> parts;
  if (pictureChanged && anyShown_) {
    std::array<std::uint32_t, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
      const std::uint32_t rgb = shown_->rgb[i];
      colors[i] =
          canvas_->pixel(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb));
    }
    const PictureScaler::Rect changed = scaler_.update(*shown_, colors);
    if (!changed.empty()) parts.push_back(changed);
  }
  std::vector<OnScreenDisplay::Box> boxes = osd_.layout(scaler_.area(), width_, height_);
  if (boxes != drawnBoxes_) {
    for (const OnScreenDisplay::Box& box : drawnBoxes_) parts.push_back(box.rect);
    for (const OnScreenDisplay::Box& box : boxes) parts.push_back(box.rect);
    drawnBoxes_ = std::move(boxes);
  }
  paint(parts);
}

void SdlWindow::paint(const std::vector<PictureScaler::Rect>& parts) {
  std::vector<PictureScaler::Rect> inside;
  for (const PictureScaler::Rect& part : parts) {
    const PictureScaler::Rect clipped = scaler_.clip(part);
    if (!clipped.empty()) inside.push_back(clipped);
  }
  if (inside.empty()) return;
  canvas_->draw(inside, [this](PictureScaler::Rect rect, std::uint32_t* out, int pitch) {
    scaler_.render(rect, out, pitch);
    for (const OnScreenDisplay::Box& box : drawnBoxes_)
      OnScreenDisplay::paint(box, ink_, rect, out, pitch);
  });
}
