#include "host/sdl/x11_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// Xlib's handlers are the process's; they reach the one watch there is through here.
std::mutex watchMutex;
X11Watch* watched = nullptr;  // under watchMutex
std::string reasonLost;       // under watchMutex
XErrorHandler previousErrorHandler = nullptr;

// The connection is lost: the reason is kept, and the display's exit handler below notes
// the loss instead of exiting.
int NoteLostConnection(Display* /*display*/) {
  const int error = errno;
  std::string reason = "the connection to the X display was lost";
  if (error != 0) reason += std::string(" (") + std::strerror(error) + ")";
  std::lock_guard<std::mutex> lock(watchMutex);
  if (watched) watched->noteLost(reason);
  return 0;
}

void ExitAfterLostConnection(Display* /*display*/, void* /*data*/) {}

// A request on the window that another client destroyed fails; every other error goes to
// the handler before (SDL's, which leaves it to Xlib's).
int NoteWindowError(Display* display, XErrorEvent* event) {
  {
    std::lock_guard<std::mutex> lock(watchMutex);
    if (watched && event->resourceid == watched->window() &&
        (event->error_code == BadWindow || event->error_code == BadDrawable)) {
      watched->noteLost("another program destroyed the window");
      return 0;
    }
  }
  return previousErrorHandler ? previousErrorHandler(display, event) : 0;
}

}  // namespace

X11Watch::X11Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return;
  Display* display = info.info.x11.display;
  fd_ = ConnectionNumber(display);
  window_ = info.info.x11.window;
  std::lock_guard<std::mutex> lock(watchMutex);
  watched = this;
  XSetIOErrorHandler(&NoteLostConnection);
  XSetIOErrorExitHandler(display, &ExitAfterLostConnection, nullptr);
  previousErrorHandler = XSetErrorHandler(&NoteWindowError);
}

X11Watch::~X11Watch() {
  std::lock_guard<std::mutex> lock(watchMutex);
  if (watched == this) watched = nullptr;
}

// Under watchMutex, from Xlib's handlers; the first loss is the one told.
void X11Watch::noteLost(std::string reason) {
  if (lost_.exchange(true)) return;
  reasonLost = std::move(reason);
}

std::string X11Watch::lostReason() const {
  std::lock_guard<std::mutex> lock(watchMutex);
  return reasonLost;
}
