// Starts a program and reports how long after its start its window first shows a picture:
// the X display is watched for a mapped window whose class name begins with the given
// prefix, and that window's pixels are read until one of them is not black. Prints the
// milliseconds and the program's process id, then leaves it running. The window is known by
// its class and by the process id its owner gives it, so that a window of an earlier start
// is not taken.
//   first_picture CLASS_PREFIX PROGRAM [ARGS...]      (DISPLAY names the X display)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The process id a window's owner gave it (_NET_WM_PID); -1 when it gave none.
long WindowPid(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", True);
  if (property == None) return -1;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// A mapped window of process pid below root whose class name begins with prefix; 0 when
// there is none yet.
Window FindWindow(Display* display, Window root, const char* prefix, long pid) {
  Window parent = 0, rootOut = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootOut, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    XClassHint hint{};
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && XGetClassHint(display, children[i], &hint) &&
        hint.res_name) {
      if (std::strncmp(hint.res_name, prefix, std::strlen(prefix)) == 0 &&
          WindowPid(display, children[i]) == pid)
        found = children[i];
    }
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (!found) found = FindWindow(display, children[i], prefix, pid);
  }
  if (children) XFree(children);
  return found;
}

bool ShowsAPicture(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  bool lit = false;
  for (int y = 0; y < attributes.height && !lit; y += 4)
    for (int x = 0; x < attributes.width && !lit; x += 4) lit = XGetPixel(image, x, y) != 0;
  XDestroyImage(image);
  return lit;
}

// A window may go between two requests about it; the error that brings is no reason to stop.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) {
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_picture CLASS_PREFIX PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_picture: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's own output would hold the watcher's reader open after it has gone.
    const int none = open("/dev/null", O_WRONLY);
    dup2(none, STDOUT_FILENO);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const Window root = DefaultRootWindow(display);
  const Clock::time_point giveUp = start + std::chrono::seconds(10);
  while (Clock::now() < giveUp) {
    const Window window = FindWindow(display, root, argv[1], pid);
    if (window && ShowsAPicture(display, window)) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      std::printf("%.1f %d\n", ms, static_cast<int>(pid));
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::printf("timeout %d\n", static_cast<int>(pid));
  return 1;
}
