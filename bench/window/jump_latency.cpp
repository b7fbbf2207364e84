// Presses a key in a window and reports how long after it the window shows something new:
// the top left part of the window, where the lecture's window names the scene it jumped to
// over the new picture, is read until it differs from what it showed before the key. The
// window should be still before (the lecture paused, no message left over); the key is
// sent to the window as the X server would send a key of the keyboard.
//   jump_latency WINDOW_ID KEYSYM_NAME      (DISPLAY names the X display)
// Prints the milliseconds, or "timeout" after 5 s.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The part watched: the top left third of the width and fifth of the height.
struct Part {
  int w = 0, h = 0;
};

std::vector<unsigned long> Pixels(Display* display, Window window, Part part) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(part.w),
                            static_cast<unsigned>(part.h), AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int y = 0; y < part.h; y += 2)
    for (int x = 0; x < part.w; x += 2) pixels.push_back(XGetPixel(image, x, y));
  XDestroyImage(image);
  return pixels;
}

void SendKey(Display* display, Window window, KeySym keysym, bool press) {
  XKeyEvent key{};
  key.type = press ? KeyPress : KeyRelease;
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.subwindow = None;
  key.time = CurrentTime;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(display, keysym);
  XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask,
             reinterpret_cast<XEvent*>(&key));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: jump_latency WINDOW_ID KEYSYM_NAME\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "jump_latency: cannot open the display\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const KeySym keysym = XStringToKeysym(argv[2]);
  XWindowAttributes attributes;
  if (keysym == NoSymbol || !XGetWindowAttributes(display, window, &attributes)) {
    std::fprintf(stderr, "jump_latency: no window %s or no key %s\n", argv[1], argv[2]);
    return 2;
  }
  const Part part{attributes.width / 3, attributes.height / 5};
  const std::vector<unsigned long> before = Pixels(display, window, part);
  const Clock::time_point start = Clock::now();
  SendKey(display, window, keysym, true);
  SendKey(display, window, keysym, false);
  XFlush(display);
  while (Clock::now() - start < std::chrono::seconds(5)) {
    if (Pixels(display, window, part) != before) {
      std::printf("%.1f\n",
                  std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::printf("timeout\n");
  return 1;
}
