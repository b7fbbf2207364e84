/*
 * Passes queued host events to the program's handlers one at a time, in order of arrival.
 * deliver() turns each into a vector call through raise(), which marks the machine as inside an
 * interrupt meanwhile.
 */
#include "machine/interrupt_queue.h"

void InterruptQueue::enable() {
  if (disabled_ > 0) --disabled_;
}

void InterruptQueue::raise(int number) {
  InterruptHandler handler = vectors_[number & 0xFF];
  if (!handler) return;
  bool wasInInterrupt = inInterrupt_;
  inInterrupt_ = true;
  // The destructor puts the flag back even when the handler leaves by an exception such as
  // MachineHalt; a nested raise restores true, not false.
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{inInterrupt_, wasInInterrupt};
  handler();
}

void InterruptQueue::deliver(Keyboard& keyboard) {
  // Checked again for each event, since a handler may have disabled interrupts.
  while (!events_.empty() && mayDeliver()) {
    HostEvent event = events_.front();
    events_.pop_front();
    switch (event.kind) {
      case HostEvent::Kind::Close:
        event.key = {0x01, 27};
        [[fallthrough]];
      case HostEvent::Kind::Key:
        keyboard.latch(event.key);
        raise(kKeyboardVector);
        break;
      case HostEvent::Kind::PrintScreen:
        raise(kPrintScreenVector);
        break;
    }
  }
}
