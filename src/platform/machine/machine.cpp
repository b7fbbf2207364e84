/*
 * Builds the emulated PC from its devices and gives the program its memory, random numbers, text
 * output and orderly end. The constructor and reset() both finish in wireDevices(), which puts the
 * devices on their ports and the BIOS on the keyboard vector. Devices hold references to the
 * machine and to each other, so reset() renews them in place instead of allocating new ones.
 * Memory access is sorted by segment and passed to the device behind it.
 */
#include "machine/machine.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "bios/bios.h"
#include "ega/ega.h"
#include "machine/input_status.h"
#include "speaker/speaker.h"
#include "types/cp866.h"

namespace {

// Head of a chain of live machines linked through previous_; destroying the head makes the one
// before it current again.
Machine* currentMachine = nullptr;

// The BIOS's own INT 9 service.
void biosKeyboardInterrupt() {
  // A vector holds a plain function pointer without arguments, so the machine has to be found
  // through current().
  Machine& machine = Machine::current();
  machine.bios().acceptKeystroke(machine.keyboard());
}

// object made anew in its place, so that nothing pointing at it has to change.
template <typename T, typename... Args>
void Renew(T& object, Args&&... args) {
  std::destroy_at(&object);
  std::construct_at(&object, std::forward<Args>(args)...);
}

}  // namespace

Machine::Machine(const MachineOptions& options)
    : options_(options),
      ega_(std::make_unique<Ega>()),
      bios_(std::make_unique<Bios>(*this, *ega_)),
      speaker_(std::make_unique<Speaker>(*this)),
      keyboard_(std::make_unique<Keyboard>()),
      clock_(options.clock, options.startSecondsOfDay),
      inputStatus_(std::make_unique<InputStatusPort>(*this, clock_)),
      publisher_(*ega_, clock_),
      rng_(options.seed) {
  // Done after the members are built, so while the devices are constructed current() still means
  // the earlier machine, if there is one.
  previous_ = currentMachine;
  currentMachine = this;
  wireDevices();
}

void Machine::wireDevices() {
  ega_->attachPorts(ports_);
  inputStatus_->attachPorts(ports_);
  speaker_->attachPorts(ports_);
  keyboard_->attachPorts(ports_);
  interrupts_.setVector(InterruptQueue::kKeyboardVector, &biosKeyboardInterrupt);
}

// Keeps the machine's place in the chain: neither currentMachine nor previous_ changes. A member
// added to the class with state of its own needs a line here too, or it carries over into the next
// run.
void Machine::reset(const MachineOptions& options) {
  options_ = options;
  Renew(*ega_);
  Renew(*bios_, *this, *ega_);
  Renew(*speaker_, *this);
  Renew(*keyboard_);
  // Assigned, not replaced, so the references to clock_ in the publisher and the status port stay
  // valid.
  clock_ = MachineClock(options.clock, options.startSecondsOfDay);
  Renew(*inputStatus_, *this, clock_);
  ports_ = PortMap();
  publisher_.reset();
  interrupts_ = InterruptQueue();
  exitProcs_ = ExitProcedures();
  host_ = nullptr;
  clockListeners_.clear();
  waitSteps_ = 0;
  lastPollGeneration_ = UINT64_MAX;
  idlePollRun_ = 0;
  displayAvailable_ = true;
  rng_.seed(options.seed);
  stdoutCapture_ = nullptr;
  stderrCapture_ = nullptr;
  // Has to come after ports_ and interrupts_ were emptied above, or the attachments and the
  // keyboard vector would be lost.
  wireDevices();
}

Machine::~Machine() {
  if (currentMachine == this) currentMachine = previous_;
}

Machine& Machine::current() {
  return *currentMachine;
}
bool Machine::exists() {
  return currentMachine != nullptr;
}

void Machine::addClockListener(ClockListener* listener) {
  clockListeners_.push_back(listener);
}
void Machine::removeClockListener(ClockListener* listener) {
  std::erase(clockListeners_, listener);
}

// --- memory ---

std::uint8_t Machine::peekb(std::uint16_t segment, std::uint16_t offset) {
  if (segment >= 0xA000 && segment < 0xB000) {
    // A segment step is 16 bytes: A100:0005 becomes 0x100 * 16 + 5 = 0x1005. The cast wraps the
    // sum at 64 KB.
    return ega_->cpuRead(static_cast<std::uint16_t>((segment - 0xA000) * 16 + offset));
  }
  if (segment == 0xB800) return ega_->text().memory[offset % TextScreen::kBytes];
  if (segment == 0x0040) {
    std::uint32_t ticks = offset >= 0x6C && offset < 0x70 ? bios_->tickCount() : 0;
    // The tick count is read bytewise, lowest byte first: offset 0x6E shifts by 8 * 2 = 16 bits.
    if (offset >= 0x6C && offset < 0x70)
      return static_cast<std::uint8_t>(ticks >> (8 * (offset - 0x6C)));
    if (offset == 0x10) return static_cast<std::uint8_t>(bios_->equipmentWord());
    if (offset == 0x11) return static_cast<std::uint8_t>(bios_->equipmentWord() >> 8);
    if (offset == 0x49) return bios_->videoMode();
  }
  // Addresses that nothing here answers read as 0, and pokeb() drops writes to them, the BIOS data
  // area included.
  return 0;
}

void Machine::pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  if (segment >= 0xA000 && segment < 0xB000) {
    ega_->cpuWrite(static_cast<std::uint16_t>((segment - 0xA000) * 16 + offset), value);
  } else if (segment == 0xB800) {
    ega_->text().memory[offset % TextScreen::kBytes] = value;
    // The byte went straight into the text array and not through cpuWrite(), so the adapter is
    // told separately.
    ega_->touch();
  }
}

// --- program end ---

void Machine::runExitProcs() {
  // Only the call that really ran the procedures silences the speaker; later calls do nothing.
  if (exitProcs_.run()) speaker_->silence();
}

void Machine::halt(int code) {
  // Before the throw, so the procedures run while the program's stack frames still exist.
  runExitProcs();
  throw MachineHalt{code};
}

// --- random numbers, standard output ---

std::uint32_t Machine::random(std::uint32_t n) {
  // Otherwise n - 1 would wrap round to the largest 32-bit value.
  if (n == 0) return 0;
  return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
}

void Machine::writeStdout(std::string_view cp866Text) {
  if (stdoutCapture_) {
    // A capture receives the raw CP866 bytes; conversion is for the terminal only.
    stdoutCapture_->append(cp866Text);
    return;
  }
  std::string utf8 = cp866::toUtf8(cp866Text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void Machine::writeStderr(std::string_view cp866Text) {
  if (stderrCapture_) {
    stderrCapture_->append(cp866Text);
    return;
  }
  const std::string utf8 = cp866::toUtf8(cp866Text);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}
