/*
 * Blocks the calling thread for waits and passes stop signals on; machine and signals must outlive
 * it.
 */
#include "host/headless/headless_frontend.h"

#include <thread>

HeadlessFrontend::HeadlessFrontend(Machine& machine, StopSignals& stopSignals)
    : machine_(machine), stopSignals_(stopSignals) {}

void HeadlessFrontend::sleepUntil(HostTime deadline) {
  std::this_thread::sleep_until(deadline);
}

void HeadlessFrontend::pumpEvents() {
  stopSignals_.deliver(machine_);
}
