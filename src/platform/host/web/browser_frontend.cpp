#include "host/web/browser_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "host/sdl/window_title.h"
#include "host/web/browser_page.h"
#include "host/web/dom_keys.h"
#include "types/cp866.h"

namespace {

// How long the program may keep the page waiting while it runs ahead, and how often a
// paused program looks whether it may go on.
constexpr auto kPageTurn = std::chrono::milliseconds(50);
constexpr auto kPausedPoll = std::chrono::milliseconds(100);

BrowserFrontend* current = nullptr;

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  return joined;
}

}  // namespace

BrowserFrontend::BrowserFrontend(Machine& machine, Settings settings)
    : machine_(machine),
      settings_(std::move(settings)),
      lastSleepEnd_(std::chrono::steady_clock::now()),
      shown_(std::make_unique<Frame>()),
      rgba_(std::size_t{Frame::kWidth} * Frame::kHeight * 4, 0xFF) {
  current = this;
}

BrowserFrontend::~BrowserFrontend() {
  if (current == this) current = nullptr;
}

// --- the program's waits ---

// A key or a move that came ends the sleep at once: the program sees it at the safe point
// that follows.
void BrowserFrontend::sleepUntil(HostTime deadline) {
  if (paused_ || !inbox_.empty() || !commandInbox_.empty()) return;
  const auto left = deadline - std::chrono::steady_clock::now();
  sleepFor(std::chrono::ceil<std::chrono::milliseconds>(left));
}

void BrowserFrontend::sleepFor(std::chrono::milliseconds time) {
  emscripten_sleep(static_cast<unsigned>(std::max<std::int64_t>(0, time.count())));
  lastSleepEnd_ = std::chrono::steady_clock::now();
}

void BrowserFrontend::pumpEvents() {
  letThePageIn();
  holdWhilePaused();
  noteGoingAhead();
  std::vector<HostEvent> events;
  std::vector<Command> commands;
  events.swap(inbox_);
  commands.swap(commandInbox_);
  for (const HostEvent& event : events) machine_.queueHostEvent(event);
  if (commands_) {
    for (const Command& c : commands) commands_(c.command, c.scene);
  }
}

// A program that has not slept for a while (running ahead on the virtual clock) gives the
// page a turn.
void BrowserFrontend::letThePageIn() {
  if (std::chrono::steady_clock::now() - lastSleepEnd_ >= kPageTurn) sleepFor({});
}

// The program stays here while the viewer has it paused; the time it stays does not count
// on the machine's clock. Esc or a move ends the pause.
void BrowserFrontend::holdWhilePaused() {
  if (!paused_) return;
  PagePaused(true, documentTitle());
  const auto start = std::chrono::steady_clock::now();
  while (paused_) sleepFor(kPausedPoll);
  PagePaused(false, documentTitle());
  machine_.skipHostTime(std::chrono::steady_clock::now() - start);
}

// The virtual clock runs while the run goes ahead to a moment, showing nothing.
void BrowserFrontend::noteGoingAhead() {
  const bool ahead = machine_.clockKind() == ClockKind::Virtual;
  if (ahead == goingAhead_) return;
  goingAhead_ = ahead;
  PageGoingAhead(ahead);
}

// --- what the run shows ---

// Only the rows that differ from the canvas are drawn: a still lecture costs nothing.
void BrowserFrontend::frame(const Frame& picture, std::uint64_t /*timeUs*/) {
  const bool sameColors = pictureShown_ && picture.rgb == shown_->rgb;
  int first = Frame::kHeight, last = -1;
  for (int y = 0; y < Frame::kHeight; ++y) {
    const std::size_t at = std::size_t{Frame::kWidth} * y;
    if (sameColors && std::memcmp(&picture.index[at], &shown_->index[at], Frame::kWidth) == 0)
      continue;
    first = std::min(first, y);
    last = y;
    for (int x = 0; x < Frame::kWidth; ++x) {
      const std::uint32_t rgb = picture.rgb[picture.index[at + x] & 15];
      std::uint8_t* out = &rgba_[(at + x) * 4];
      out[0] = static_cast<std::uint8_t>(rgb >> 16);
      out[1] = static_cast<std::uint8_t>(rgb >> 8);
      out[2] = static_cast<std::uint8_t>(rgb);
    }
  }
  *shown_ = picture;
  if (last >= 0)
    PageShowPicture(&rgba_[std::size_t{Frame::kWidth} * first * 4], first, last - first + 1);
  if (pictureShown_) return;
  pictureShown_ = true;
  if (settings_.pauseAtFirstPicture) paused_ = true;
}

void BrowserFrontend::tone(std::uint64_t timeUs, double hz) {
  PageTone(timeUs, hz);
}

void BrowserFrontend::sceneStarted(int scene) {
  scene_ = scene;
  PageScene(scene, documentTitle());
}

void BrowserFrontend::captionShown(int section, int window, const std::vector<std::string>& lines) {
  std::vector<std::string> russian;
  for (const std::string& line : lines) russian.push_back(cp866::toUtf8(line));
  const auto english = settings_.texts.english.find({section, window});
  PageCaptionShown(Joined(russian),
                   english == settings_.texts.english.end() ? "" : Joined(english->second));
}

void BrowserFrontend::captionHidden() {
  PageCaptionHidden();
}

void BrowserFrontend::settingsChanged(const LectureSettings& settings) {
  PageWaitFactor(settings.waitFactor);
}

std::string BrowserFrontend::documentTitle() const {
  return WindowTitle(settings_.texts, scene_, paused_);
}

// --- the page's calls ---

bool BrowserFrontend::keyDown(std::string_view key, std::string_view code) {
  const std::vector<HostEvent> events = EventsForDomKey(key, code);
  for (const HostEvent& event : events) {
    inbox_.push_back(event);
    // Esc ends a pause, so that the viewer can always quit.
    if (event.key.ch == 27) paused_ = false;
  }
  return !events.empty();
}

// A move ends a pause.
void BrowserFrontend::command(PageCommand command, int scene) {
  commandInbox_.push_back({command, scene});
  paused_ = false;
}

void BrowserFrontend::setPaused(bool paused) {
  paused_ = paused;
}

// The page's script calls these (Module._quintor_key_down and the like).
extern "C" {

EMSCRIPTEN_KEEPALIVE int quintor_key_down(const char* key, const char* code) {
  return current && current->keyDown(key, code) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quintor_command(int command, int scene) {
  if (current && command >= 0 && command <= static_cast<int>(PageCommand::GoToScene))
    current->command(static_cast<PageCommand>(command), scene);
}

EMSCRIPTEN_KEEPALIVE void quintor_pause(int paused) {
  if (current) current->setPaused(paused != 0);
}

}  // extern "C"
