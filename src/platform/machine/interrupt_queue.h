#pragma once
// The interrupts of the PC as the host raises them: host events wait in a queue until the
// program's next safe point, where they are delivered through the interrupt vectors unless
// the program has disabled interrupts or is inside a handler already. A key goes through the
// keyboard controller and INT 9, print-screen is INT 5, closing the window is Esc.

#include <deque>

#include "bios/keyboard.h"

// What a host hands the machine between two safe points.
struct HostEvent {
  enum class Kind { Key, PrintScreen, Close };
  Kind kind = Kind::Key;
  KeyStroke key;
};

using InterruptHandler = void (*)();

class InterruptQueue {
 public:
  static constexpr int kKeyboardVector = 9;
  static constexpr int kPrintScreenVector = 5;

  void queue(const HostEvent& event) { events_.push_back(event); }
  bool eventsWaiting() const { return !events_.empty(); }

  // A counter: interrupts are enabled again when each disable has been undone.
  void disable() { ++disabled_; }
  void enable();
  bool enabled() const { return disabled_ == 0; }
  // Enabled and not inside a handler: a waiting event would be delivered now.
  bool mayDeliver() const { return enabled() && !inInterrupt_; }

  InterruptHandler vector(int number) const { return vectors_[number & 0xFF]; }
  void setVector(int number, InterruptHandler handler) { vectors_[number & 0xFF] = handler; }
  // Runs the handler installed on the vector, as inside an interrupt.
  void raise(int number);
  // Delivers the waiting events in order while delivery may go on.
  void deliver(Keyboard& keyboard);

 private:
  std::deque<HostEvent> events_;
  int disabled_ = 0;
  bool inInterrupt_ = false;
  InterruptHandler vectors_[256] = {};
};
