// The window on its own thread, through SDL's dummy display: a program asleep on the real
// clock wakes when the window is closed or the process is told to stop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "bios/bios.h"
#include "ega/ega.h"
#include "host/sdl/sdl_window.h"
#include "host/stop_signals.h"

namespace {

void CloseTheWindow() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(window.open(&error)) << error;
    machine.attachHost(&window);
    machine.addFrameSink(&window);
    machine.restartClock();
  }
  void TearDown() override {
    machine.removeFrameSink(&window);
    machine.attachHost(nullptr);
    unsetenv("SDL_VIDEODRIVER");
  }

  static MachineOptions RealClock() {
    MachineOptions options;
    options.clock = ClockKind::Real;
    return options;
  }
  Machine machine{RealClock()};
  SdlWindow window{machine};
};

TEST_F(SdlWindowTest, ClosingTheWindowWakesAProgramWaitingForAKeyWithEsc) {
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CloseTheWindow();
  });
  const std::uint16_t key = machine.bios().readKeyWord();
  closer.join();
  EXPECT_EQ(key, 0x011B);
  EXPECT_LT(machine.nowUs(), 2'000'000u);
}

TEST_F(SdlWindowTest, ASecondCloseEndsAProgramThatDidNotEndOnTheFirst) {
  CloseTheWindow();
  CloseTheWindow();
  try {
    for (int i = 0; i < 200; ++i) machine.delayMs(10);
    FAIL() << "the program went on";
  } catch (const MachineHalt& halt) {
    EXPECT_EQ(halt.code, 0);
  }
}

TEST_F(SdlWindowTest, AStopSignalReachesTheProgramAsEscToo) {
  std::raise(SIGTERM);
  EXPECT_EQ(machine.bios().readKeyWord(), 0x011B);
  EXPECT_EQ(StopSignals::first(), SIGTERM);
}

}  // namespace
