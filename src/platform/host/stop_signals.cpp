#include "host/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/exit_codes.h"
#include "machine/machine.h"

namespace {

// A broken pipe (the reader of the messages went away: quintor 2>&1 | head) ends the run
// as a hangup does, rather than killing it with its recordings unfinished; so does SIGQUIT
// (Ctrl and backslash), which would otherwise leave a core and the temporary files.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

volatile std::sig_atomic_t firstSignal = 0;
volatile std::sig_atomic_t signalCount = 0;
struct sigaction previous[std::size(kStopSignals)];
// A pipe the handler writes a byte into, both ends non-blocking; made once per process.
int wakePipe[2] = {-1, -1};

extern "C" void NoteStopSignal(int signal) {
  if (firstSignal == 0) firstSignal = signal;
  signalCount = signalCount + 1;
  if (wakePipe[1] >= 0) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = saved;
  }
}

}  // namespace

StopSignals::StopSignals() {
  firstSignal = 0;
  signalCount = 0;
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    wakePipe[0] = wakePipe[1] = -1;
  char earlier[64];  // what signals of an earlier run left in the pipe
  while (wakePipe[0] >= 0 && read(wakePipe[0], earlier, sizeof earlier) > 0) {
  }
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted file operations and sleeps go on rather than fail.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
    sigaction(kStopSignals[i], &previous[i], nullptr);
}

void StopSignals::deliver(Machine& machine) {
  const int count = signalCount;
  if (count == delivered_) return;
  if (count > 1) machine.halt(kSignalExitCodeBase + firstSignal);
  delivered_ = count;
  HostEvent close;
  close.kind = HostEvent::Kind::Close;
  machine.queueHostEvent(close);
}

int StopSignals::first() {
  return firstSignal;
}

int StopSignals::wakeFd() {
  return wakePipe[0];
}
