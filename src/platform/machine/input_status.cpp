/*
 * Answers status reads from the machine clock and treats a repeated state as an idle poll.
 */
#include "machine/input_status.h"

#include "bus/bus.h"
#include "machine/machine_clock.h"

std::uint8_t InputStatusPort::readPort(std::uint16_t /*port*/) {
  bool state = clock_.inRetrace();
  if (state == lastRetraceState_) {
    const std::uint64_t changeUs = clock_.retraceChangeUs();
    bus_.idlePoll(changeUs);
    // Reaching changeUs counts as the flip even if the whole retrace has passed since; a poll that
    // returned earlier reads the clock afresh.
    state = bus_.nowUs() >= changeUs ? !lastRetraceState_ : clock_.inRetrace();
  }
  if (state != lastRetraceState_) bus_.noteProgress();
  lastRetraceState_ = state;
  return state ? kRetraceBits : 0;
}
