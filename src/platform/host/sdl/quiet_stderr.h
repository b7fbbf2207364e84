#pragma once
// Standard error sent to nowhere for the life of the object. The sound and display
// libraries report a missing device there themselves, line after line; for this host a
// missing device only means silence or the no-display message, so they are quietened
// while they look for one.

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
