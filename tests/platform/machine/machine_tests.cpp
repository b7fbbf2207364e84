// The machine's clocks, interrupt delivery, halt and the devices wired to its ports.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "bios/bios.h"
#include "ega/ega.h"
#include "machine/machine.h"
#include "speaker/speaker.h"
#include "types/cp866.h"

namespace {

// Checks the emulated PC by driving a fresh machine and then reading its clock, key buffer,
// speaker or picture. On the virtual clock, time moves only through waits and polls, so exact
// times can be compared; on the real clock the tests use bounds that allow for host delay. Queued
// host events become interrupts at a safe point or during a wait, and the BIOS handler then puts
// keys in the buffer. Interrupt hooks are plain functions, so they reach the machine through pc()
// and keep their results in globals.
struct Ticks {
  static std::uint64_t us(double ticks) {
    return static_cast<std::uint64_t>(ticks * 1e6 / Machine::kTickRateHz);
  }
};

TEST(VirtualClock, TimeMovesOnlyWhenTheProgramWaits) {
  Machine m;
  EXPECT_EQ(m.nowUs(), 0u);
  m.ega().touch();
  EXPECT_EQ(m.nowUs(), 0u);
  m.delayMs(150);
  EXPECT_EQ(m.nowUs(), 150'000u);
}

TEST(VirtualClock, PollingTheTickCountAdvancesOneTickPerIdleRead) {
  Machine m;
  std::uint32_t start = m.bios().tickCount();
  int reads = 0;
  while (m.bios().tickCount() < start + 18) ++reads;
  // A handful of reads per tick: the busy-wait costs no host time and ends after 18 ticks.
  EXPECT_LE(reads, 10 * 18);
  // Eighteen ticks at the PC's 18.2 Hz are about 989 ms; the tolerance is a little more than one
  // 55 ms tick, since the count may start partway through one.
  EXPECT_NEAR(static_cast<double>(m.nowUs()), 18 / Machine::kTickRateHz * 1e6, 60'000);
}

TEST(VirtualClock, APollAfterDrawingCostsMicrosecondsNotATick) {
  Machine m;
  m.bios().keyWaiting();  // first look: nothing drawn yet, idles a tick
  std::uint64_t before = m.nowUs();
  for (int i = 0; i < 100; ++i) {
    m.ega().touch();  // the program draws between looks, as a frame player does
    EXPECT_FALSE(m.bios().keyWaiting());
  }
  // A hundred looks must stay under 5 ms together, below 50 us each; at a tick apiece they would
  // take about 5.5 s.
  EXPECT_LT(m.nowUs() - before, 5'000u);
}

TEST(VirtualClock, RetraceWaitsPaceAt70Hz) {
  Machine m;
  for (int i = 0; i < 70; ++i) m.waitRetrace();
  // The tolerance is about one refresh, 14.3 ms, as the first wait may begin anywhere in the
  // cycle.
  EXPECT_NEAR(static_cast<double>(m.nowUs()), 1'000'000, 15'000);
}

TEST(VirtualClock, InputStatusRetraceLoopTakesOneRefresh) {
  Machine m;
  // Bit 3 of the input status register is the vertical retrace flag.
  auto retrace = [&] { return (m.inb(EgaRegisters::kInputStatusPort) & 0b1000) != 0; };
  for (int frame = 0; frame < 35; ++frame) {
    int reads = 0;
    while (!retrace()) ++reads;
    while (retrace()) ++reads;
    // The limit covers both loops, so each read has to move the clock a good part of a refresh,
    // yet not skip the retrace.
    EXPECT_LT(reads, 20);
  }
  EXPECT_NEAR(static_cast<double>(m.nowUs()), 500'000, 15'000);
}

TEST(RealClock, WaitsFollowTheHostClock) {
  MachineOptions options;
  options.clock = ClockKind::Real;
  Machine m(options);
  const std::uint64_t start = m.nowUs();
  const std::uint32_t ticks = m.bios().tickCount();
  m.delayMs(60);
  EXPECT_GE(m.nowUs() - start, 60'000u);
  EXPECT_GE(m.bios().tickCount(), ticks);
  // At 55 ms a tick, 60 ms crosses at most two tick boundaries; the third allows for a late wake.
  EXPECT_LE(m.bios().tickCount() - ticks, 3u);
}

// A host like a window drawn by a software rasteriser: it wakes the program late and takes
// long over every frame it is given.
class SlowHost : public HostFrontend, public FrameSink {
 public:
  static constexpr auto kLateWake = std::chrono::milliseconds(1);
  static constexpr auto kFrameCost = std::chrono::milliseconds(5);
  void sleepUntil(HostTime deadline) override {
    // Waking after the deadline makes each wait overrun, which the clock must not add up over a
    // run.
    std::this_thread::sleep_until(deadline + kLateWake);
  }
  void pumpEvents() override {}
  void frame(const Frame& /*picture*/, std::uint64_t /*timeUs*/) override {
    std::this_thread::sleep_for(kFrameCost);
    ++frames;
  }
  int frames = 0;
};

// Reads the input status until the retrace bit is on (or off); false when it never is.
bool PollRetraceUntil(Machine& m, bool on) {
  // The bound turns a retrace bit that never changes into a failed expectation instead of a hang.
  for (int reads = 0; reads < 1000; ++reads) {
    if (((m.inb(EgaRegisters::kInputStatusPort) & 0b1000) != 0) == on) return true;
  }
  return false;
}

// What the window effects and the pacing waits do: one piece drawn per refresh, found by
// polling the retrace bit; delays; a wait for the tick count.
std::uint64_t PlayEffects(Machine& m) {
  // Waiting for the bit to come on and then go off ties each piece to one refresh, so 21 pieces
  // take about 300 ms. The delays add 150 ms and the four ticks up to about 220 ms.
  for (int piece = 0; piece < 21; ++piece) {
    EXPECT_TRUE(PollRetraceUntil(m, true));
    EXPECT_TRUE(PollRetraceUntil(m, false));
    m.ega().touch();
  }
  for (int i = 0; i < 10; ++i) {
    m.delayMs(15);
    m.ega().touch();
  }
  const std::uint32_t start = m.bios().tickCount();
  while (m.bios().tickCount() < start + 4) {
  }
  return m.nowUs();
}

TEST(RealClock, ASlowHostCostsTheProgramNoMachineTime) {
  Machine virtualPc;
  // The virtual run has no host lateness in it, so its end time serves as the reference for the
  // real one.
  const std::uint64_t expected = PlayEffects(virtualPc);
  MachineOptions options;
  options.clock = ClockKind::Real;
  Machine realPc(options);
  SlowHost host;
  realPc.attachHost(&host);
  realPc.addFrameSink(&host);
  // PlayEffects returns an absolute time, so the clock is restarted last, once the host and the
  // sink are attached.
  realPc.restartClock();
  const std::uint64_t took = PlayEffects(realPc);
  // A missed retrace costs a whole refresh, a late wake its lateness; the margin is for the
  // test's own computing on a busy machine.
  EXPECT_NEAR(static_cast<double>(took), static_cast<double>(expected), 2 * 1e6 / 70);
  // Shows that the slow sink was really used: twenty frames cost the host at least 100 ms, far
  // more than the 28.6 ms margin above.
  EXPECT_GE(host.frames, 20);
}

void WaitingHook() {
  pc().delayMs(30);
}

TEST(RealClock, TimeAnInterruptHandlerWaitsIsNotTakenBack) {
  MachineOptions options;
  options.clock = ClockKind::Real;
  Machine m(options);
  // The hook replaces the BIOS handler without chaining to it, so the time measured is its own 30
  // ms delay.
  m.setIntVec(9, &WaitingHook);
  m.queueHostEvent({HostEvent::Kind::Key, {0x39, ' '}});
  const std::uint64_t before = m.nowUs();
  // The queued key is delivered here, and the handler runs inside this call.
  m.safePoint();
  EXPECT_GE(m.nowUs() - before, 30'000u);
}

TEST(VirtualClock, StartsAtAFixedTimeOfDay) {
  MachineOptions options;
  options.startSecondsOfDay = 3600;
  Machine m(options);
  int h, min, s, hs;
  m.bios().timeOfDay(h, min, s, hs);
  // 3600 seconds after midnight is 01:00.
  EXPECT_EQ(h, 1);
  EXPECT_EQ(min, 0);
}

TEST(VirtualClock, WaitingPastTheLimitHalts) {
  MachineOptions options;
  // No key ever comes, so each read only waits; virtual time runs up to one second and the halt
  // exception is the only way out of the loop.
  options.virtualTimeLimitUs = 1'000'000;
  Machine m(options);
  try {
    while (true) m.bios().readKeyWord();
  } catch (const MachineHalt& halt) {
    EXPECT_EQ(halt.code, Machine::kHaltTimeLimitCode);
  }
}

// Presses the space bar once at a set machine time. The clock asks for the next deadline and
// reports the time reached; after the press, UINT64_MAX stands for no further deadline.
class ScheduledPress : public ClockListener {
 public:
  ScheduledPress(Machine& m, std::uint64_t atUs) : m_(m), atUs_(atUs) {}
  std::uint64_t nextDeadlineUs() const override { return done_ ? UINT64_MAX : atUs_; }
  void timeReached(std::uint64_t nowUs) override {
    if (!done_ && nowUs >= atUs_) {
      // Set before the event is queued, so a later or nested call cannot press the key twice.
      done_ = true;
      m_.queueHostEvent({HostEvent::Kind::Key, {0x39, ' '}});
    }
  }

 private:
  Machine& m_;
  std::uint64_t atUs_;
  bool done_ = false;
};

TEST(Interrupts, AHostKeyReachesTheBufferThroughInt9AtItsTime) {
  Machine m;
  ScheduledPress press(m, 500'000);
  m.addClockListener(&press);
  std::uint16_t key = m.bios().readKeyWord();
  // A key word holds the scan code in the high byte and the character in the low one: 0x39 and
  // 0x20 for the space bar.
  EXPECT_EQ(key, 0x3920);
  // The exact time shows that the wait for a key stops at the listener's deadline and not at the
  // next tick.
  EXPECT_EQ(m.nowUs(), 500'000u);
}

std::uint16_t hookSaw = 0;
InterruptHandler previousInt9 = nullptr;
void testHook() {
  // The BIOS handler has to run first, because it puts the key in the buffer that the next line
  // reads; the other way round the read would find nothing.
  previousInt9();
  hookSaw = pc().bios().readKeyWord();
}

TEST(Interrupts, AnInstalledHookChainsToTheBiosAndTakesTheKey) {
  Machine m;
  hookSaw = 0;
  previousInt9 = m.getIntVec(9);
  m.setIntVec(9, &testHook);
  m.queueHostEvent({HostEvent::Kind::Key, {0x0D, '+'}});
  m.safePoint();
  EXPECT_EQ(hookSaw, 0x0D2B);
  // The hook took the key inside the interrupt, so the program finds an empty buffer.
  EXPECT_EQ(m.bios().keysWaiting(), 0);
}

TEST(Interrupts, DeliveryWaitsWhileInterruptsAreDisabled) {
  Machine m;
  m.disableInterrupts();
  m.queueHostEvent({HostEvent::Kind::Key, {0x1F, 's'}});
  // Time passes and the event is due, but it has to stay queued until interrupts are enabled
  // again.
  m.delayMs(100);
  EXPECT_EQ(m.bios().keysWaiting(), 0);
  m.enableInterrupts();
  m.safePoint();
  EXPECT_EQ(m.bios().keysWaiting(), 1);
}

TEST(Interrupts, WindowCloseArrivesAsEsc) {
  Machine m;
  m.queueHostEvent({HostEvent::Kind::Close, {}});
  m.safePoint();
  // Esc has scan code 0x01 and character 0x1B.
  EXPECT_EQ(m.bios().peekKeyWord(), 0x011B);
}

TEST(Halt, RunsExitProceduresLastFirstOnceAndUnwindsWithTheCode) {
  Machine m;
  std::string order;
  m.addExitProc([&] { order += "a"; });
  int b = m.addExitProc([&] { order += "b"; });
  m.addExitProc([&] { order += "c"; });
  // Removal goes by the handle that addExitProc returned and leaves the other two in their order.
  m.removeExitProc(b);
  try {
    m.halt(7);
    FAIL();
  } catch (const MachineHalt& halt) {
    EXPECT_EQ(halt.code, 7);
  }
  // The halt has already run the procedures, so this call must add nothing to "ca".
  m.runExitProcs();
  EXPECT_EQ(order, "ca");
}

TEST(KeyBuffer, HoldsFifteenWordsInOrder) {
  Machine m;
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(m.bios().stuffKeyWord(static_cast<std::uint16_t>(0x1E00 + i)));
  // The sixteenth word is refused and does not overwrite the oldest, as in the PC's 16-slot ring,
  // where one slot stays free to tell full from empty.
  EXPECT_FALSE(m.bios().stuffKeyWord(0x1C0D));
  EXPECT_EQ(m.bios().peekKeyWord(), 0x1E00);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(m.bios().readKeyWord(), 0x1E00 + i);
  EXPECT_FALSE(m.bios().keyWaiting());
}

// Records each change of tone with its machine time; a frequency of 0 means silence.
struct ToneLog : AudioSink {
  std::vector<std::pair<std::uint64_t, double>> tones;
  void tone(std::uint64_t timeUs, double hz) override { tones.emplace_back(timeUs, hz); }
};

void speakerOn(Machine& m, std::uint16_t divisor) {
  // 0xB6 sets timer channel 2 to a square wave and to take its divisor low byte first, so the two
  // writes to 0x42 must keep this order: 5409 is 0x1521, sent as 0x21 and then 0x15.
  m.outb(0x43, 0xB6);
  m.outb(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
  m.outb(0x42, static_cast<std::uint8_t>(divisor >> 8));
  // Bit 0 is the timer gate and bit 1 the speaker data; both must be on for a tone, and the other
  // bits of the port are kept.
  m.outb(0x61, m.inb(0x61) | 0b11);
}

// Each device answers its own ports; a port no device answers reads as an open bus.
TEST(Ports, EachDeviceAnswersItsOwnPorts) {
  Machine m;
  m.queueHostEvent({HostEvent::Kind::Key, {0x1E, 'a'}});
  m.safePoint();
  m.outb(EgaRegisters::kSequencerIndexPort, EgaRegisters::kMapMask);
  m.outb(EgaRegisters::kSequencerDataPort, 0b0101);
  m.outb(EgaRegisters::kGraphicsIndexPort, EgaRegisters::kBitMask);
  m.outb(EgaRegisters::kGraphicsDataPort, 0x3C);
  m.outb(Speaker::kControlPort, 0xB6);
  m.outb(Speaker::kChannel2Port, 0x34);
  m.outb(Speaker::kChannel2Port, 0x12);
  m.outb(Speaker::kSystemPort, 0b10);
  m.outb(0x378, 0xAB);  // no device: nothing happens
  EXPECT_EQ(m.ega().registers().mapMask, 0b0101);
  EXPECT_EQ(m.ega().registers().bitMask, 0x3C);
  EXPECT_EQ(m.speaker().divisor(), 0x1234);
  struct Case {
    std::uint16_t port;
    std::uint8_t value;
  };
  const Case cases[] = {
      {EgaRegisters::kSequencerIndexPort, EgaRegisters::kMapMask},
      {EgaRegisters::kGraphicsIndexPort, EgaRegisters::kBitMask},
      {EgaRegisters::kSequencerDataPort, 0xFF},  // the data registers are not read back
      {Keyboard::kDataPort, 0x1E},               // the last key's scan code
      {Speaker::kChannel2Port, 0x34},
      {Speaker::kControlPort, 0xFF},  // write-only
      {Speaker::kSystemPort, 0b10},
      {0x378, 0xFF},
  };
  for (const Case& c : cases) EXPECT_EQ(m.inb(c.port), c.value) << std::hex << c.port;
}

TEST(Speaker, ToneEventsFollowTheDivisorAndTheGate) {
  Machine m;
  ToneLog log;
  m.speaker().addSink(&log);
  speakerOn(m, 5409);  // 220 Hz
  m.delayMs(100);
  speakerOn(m, 8623);  // 138 Hz
  m.delayMs(100);
  m.outb(0x61, m.inb(0x61) & ~0b10);  // data bit off, gate stays
  // Changing the divisor while the speaker sounds gives a single event: neither the half-written
  // divisor nor the rewrite of port 0x61 with the same bits is reported.
  ASSERT_EQ(log.tones.size(), 3u);
  EXPECT_EQ(log.tones[0].first, 0u);
  EXPECT_NEAR(log.tones[0].second, 1193182.0 / 5409, 1e-6);
  EXPECT_EQ(log.tones[1].first, 100'000u);
  EXPECT_NEAR(log.tones[1].second, 1193182.0 / 8623, 1e-6);
  EXPECT_EQ(log.tones[2], std::make_pair(std::uint64_t{200'000}, 0.0));
  EXPECT_EQ(m.inb(0x61) & 1, 1);
}

TEST(Speaker, HaltSilencesIt) {
  Machine m;
  speakerOn(m, 1000);
  EXPECT_GT(m.speaker().soundingHz(), 0);
  EXPECT_THROW(m.halt(0), MachineHalt);
  EXPECT_EQ(m.speaker().soundingHz(), 0);
}

TEST(Stdout, CapturedAsCp866AndConvertedForTheTerminal) {
  Machine m;
  std::string out;
  m.captureStdout(&out);
  m.writeStdout("Привет"_cp);
  // Each letter takes one byte in CP866, so six bytes come out where UTF-8 has twelve.
  EXPECT_EQ(out, std::string("\x8F\xE0\xA8\xA2\xA5\xE2"));
  EXPECT_EQ(cp866::toUtf8(out), "Привет");
}

TEST(Random, FixedSeedRepeats) {
  Machine a, b;
  // Two machines with the same default options must draw the same numbers, whatever the other one
  // has drawn.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.random(25), b.random(25));
  EXPECT_EQ(a.random(0), 0u);
}

}  // namespace

namespace {

TEST(ClockChange, TheClockGoesOnFromWhereItIsBothWays) {
  Machine m;  // virtual
  m.delayMs(5000);
  m.setClockKind(ClockKind::Real);
  // The real clock takes over at 5 s; the 2 ms allow for host time between the switch and the
  // read.
  EXPECT_NEAR(static_cast<double>(m.nowUs()), 5'000'000, 2'000);
  m.delayMs(30);
  const std::uint64_t real = m.nowUs();
  EXPECT_GE(real, 5'030'000u);
  EXPECT_LT(real, 5'300'000u);
  m.setClockKind(ClockKind::Virtual);
  const std::uint64_t at = m.nowUs();
  EXPECT_GE(at, real);
  EXPECT_LT(at, real + 50'000);
  m.delayMs(60'000);  // a minute, at once
  // Exact again, as host time no longer counts once the clock is virtual.
  EXPECT_EQ(m.nowUs(), at + 60'000'000);
}

TEST(ClockChange, HostTimeSkippedOnTheRealClockIsNotMachineTime) {
  MachineOptions options;
  options.clock = ClockKind::Real;
  Machine m(options);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  m.skipHostTime(std::chrono::milliseconds(200));
  EXPECT_LT(m.nowUs(), 100'000u);
  // The schedule of waits moved with it: the next wait sleeps its whole length.
  const auto before = std::chrono::steady_clock::now();
  m.delayMs(50);
  // Measured on the host's clock, with 10 ms of slack; a wait schedule left 200 ms behind would
  // make the delay return at once.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(40));
}

class PictureLog : public FrameSink {
 public:
  void frame(const Frame& picture, std::uint64_t timeUs) override {
    times.push_back(timeUs);
    // A copy, because the picture is looked at after the call has returned.
    last = picture;
  }
  std::vector<std::uint64_t> times;
  Frame last;
};

TEST(ClockChange, ASinkShownThePictureNowGetsWhatIsOnTheScreenWithTheTime) {
  Machine m;
  m.ega().setMode(Ega::Mode::Graphics640x350);
  m.delayMs(100);
  m.ega().cpuWrite(0, 0xFF);  // a line of pixels in the visible page
  PictureLog log;
  m.showPictureTo(log);
  ASSERT_EQ(log.times, std::vector<std::uint64_t>{100'000});
  Frame expected;
  m.composeVisible(expected);
  EXPECT_EQ(log.last.index, expected.index);
  // Two blank pictures would also be equal, so this makes sure the written pixels are there.
  EXPECT_NE(log.last.index[0], 0);
}

// A machine put back to power-on is a fresh one, in the same place: time 0, the screen's
// memory and mode, the keyboard buffer and the vectors as at power-on, no exit procedure,
// the options given.
TEST(MachineReset, GivesAMachineAsConstructed) {
  MachineOptions first;
  first.virtualTimeLimitUs = 1'000'000;
  Machine m(first);
  Ega& ega = m.ega();
  m.delayMs(500);
  ega.setMode(Ega::Mode::Graphics640x350);
  ega.plane(2)[100] = 0x5A;
  m.bios().stuffKeyWord(0x1C0D);
  m.setIntVec(9, nullptr);
  bool exitProcRan = false;
  m.addExitProc([&] { exitProcRan = true; });
  std::string out;
  m.captureStdout(&out);

  MachineOptions second;
  second.virtualTimeLimitUs = 3'000'000;
  m.reset(second);
  EXPECT_EQ(&m.ega(), &ega);
  EXPECT_EQ(m.nowUs(), 0u);
  EXPECT_EQ(ega.mode(), Ega::Mode::Text80x25);
  EXPECT_EQ(ega.plane(2)[100], 0);
  EXPECT_EQ(m.bios().keysWaiting(), 0);
  m.runExitProcs();
  EXPECT_FALSE(exitProcRan);
  EXPECT_EQ(out, "");
  // The keyboard's BIOS service is on its vector again: a key reaches the buffer.
  m.queueHostEvent({HostEvent::Kind::Key, {0x1C, '\r'}});
  m.delayMs(1);
  EXPECT_EQ(m.bios().keysWaiting(), 1);
  // The new limit: 2 s more is within it, as it was not within the first.
  m.delayMs(2000);
  EXPECT_EQ(m.nowUs(), 2'001'000u);
}

}  // namespace
