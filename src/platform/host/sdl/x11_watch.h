#pragma once
// The window's connection to an X display, as the window's thread watches it: its file
// descriptor, so that the thread can sleep in poll() until the display sends something, and
// the loss of the window: the connection lost (the X server gone, or the window's client
// killed by another, as xkill does) or the window destroyed by another client. Xlib meets
// either inside whatever call finds it, prints its own message and exits the process there,
// which would leave the recordings half-written; here the loss is only noted (every later
// call on a lost connection does nothing), and the window's thread ends the run as a close
// of the window does.

#include <atomic>
#include <string>

struct SDL_Window;

class X11Watch {
 public:
  // Watches window and its connection; does nothing when the window is not on X. One
  // watch at a time; it must outlive the connection (it is the connection's handler of
  // its loss).
  explicit X11Watch(SDL_Window* window);
  ~X11Watch();
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;

  // The connection's descriptor; -1 when the window is not on X.
  int fd() const { return fd_; }
  // Whether the window was lost, and how, in words.
  bool lost() const { return lost_.load(); }
  std::string lostReason() const;

  // For Xlib's handlers.
  void noteLost(std::string reason);
  unsigned long window() const { return window_; }

 private:
  int fd_ = -1;
  unsigned long window_ = 0;
  std::atomic<bool> lost_{false};
};
