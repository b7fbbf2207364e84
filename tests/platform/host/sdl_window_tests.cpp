// The window on its own thread, through SDL's dummy display: a program asleep on the real
// clock wakes when the window is closed or the process is told to stop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bios/bios.h"
#include "ega/ega.h"
#include "host/sdl/sdl_window.h"
#include "host/stop_signals.h"

namespace {

// Plays both the person at the window and the machine's program. Input goes in as SDL events or a
// raised signal, and comes out as a BIOS key word, a MachineHalt, a command for the handler or a
// new title. The fixture ties window and machine together before each test and unties them after
// it. Results arrive from another thread, so a test blocks on a key or a delay, or polls the
// title, before it checks them.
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
    // A failure here leaves SetUp and skips the test body, but TearDown still runs, then on a
    // machine the window was never attached to.
    ASSERT_TRUE(window.open(&error)) << error;
    window.attachMachine(&machine);
    machine.attachHost(&window);
    machine.addFrameSink(&window);
    machine.restartClock();
  }
  void TearDown() override {
    // The window is declared after the machine and so destroyed before it; the machine must let go
    // of it here.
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
  StopSignals stopSignals;
  // The window's title counts the scenes of this lecture of 25 and names scene 7.
  static SdlWindow::Settings Lecture() {
    SdlWindow::Settings settings;
    settings.texts.shape.sceneNames.assign(25, "scene");
    settings.texts.shape.sceneNames[6] = "scene_load_frame";
    return settings;
  }
  SdlWindow window{stopSignals, Lecture()};
};

TEST_F(SdlWindowTest, ClosingTheWindowWakesAProgramWaitingForAKeyWithEsc) {
  std::thread closer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CloseTheWindow();
  });
  const std::uint16_t key = machine.bios().readKeyWord();
  closer.join();
  // The scan code of Esc, 0x01, is in the high byte and its character, 0x1B, in the low one.
  EXPECT_EQ(key, 0x011B);
  EXPECT_LT(machine.nowUs(), 2'000'000u);
}

// The loop never reads a key, so the Esc of the first close goes unnoticed; the second has to
// break out of delayMs as a MachineHalt. 200 delays of 10 ms give it two seconds.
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

// A key that types a character gives two events, the key down and then its text; without text only
// the first is pushed.
void PressKey(SDL_Keycode sym, SDL_Scancode scancode, const char* text = nullptr) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = sym;
  down.key.keysym.scancode = scancode;
  SDL_PushEvent(&down);
  if (!text) return;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
  SDL_PushEvent(&typed);
}

// Waits up to two seconds for the window's thread to give the window that title.
bool TitleBecomes(const std::string& expected) {
  for (int i = 0; i < 200; ++i) {
    SDL_Window* w = SDL_GetWindowFromID(1);
    if (w && SDL_GetWindowTitle(w) == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(SdlWindowTest, PausingHoldsTheProgramWithItsClockStoppedAndTypesNothing) {
  PressKey(SDLK_p, SDL_SCANCODE_P, "p");
  // The resume has to come from another thread, because this one is held inside delayMs while the
  // pause lasts.
  std::thread resumer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    PressKey(SDLK_PAUSE, SDL_SCANCODE_PAUSE);
  });
  ASSERT_TRUE(TitleBecomes("quintor \u2014 paused"));
  const auto wallStart = std::chrono::steady_clock::now();
  const std::uint64_t machineStart = machine.nowUs();
  machine.delayMs(20);
  const auto wall = std::chrono::steady_clock::now() - wallStart;
  resumer.join();
  // The 400 ms run from the start of the resumer, before the title was seen, so only 300 are asked
  // of the wall clock. The machine's clock must show little more than its own 20 ms, here less
  // than 150.
  EXPECT_GE(wall, std::chrono::milliseconds(300));
  EXPECT_LT(machine.nowUs() - machineStart, 150'000u);
  EXPECT_FALSE(machine.bios().keyWaiting());
}

TEST_F(SdlWindowTest, EscEndsAPause) {
  PressKey(SDLK_p, SDL_SCANCODE_P, "p");
  ASSERT_TRUE(TitleBecomes("quintor \u2014 paused"));
  PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  const auto wallStart = std::chrono::steady_clock::now();
  // Esc does not only lift the pause: the program gets it as a key too.
  EXPECT_EQ(machine.bios().readKeyWord(), 0x011B);
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::seconds(2));
}

TEST_F(SdlWindowTest, TheViewersMovesGoToTheHandlerAndNeverToTheProgram) {
  std::vector<ViewerCommand> commands;
  window.setCommandHandler([&](ViewerCommand c) { commands.push_back(c); });
  PressKey(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
  PressKey(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
  PressKey(SDLK_HOME, SDL_SCANCODE_HOME);
  PressKey(SDLK_END, SDL_SCANCODE_END);  // not the viewer's: the program gets it
  // Events are taken in the order pushed, so once End arrives the three before it have been
  // handled and commands can be compared. The shift leaves the scan code, 79 for End.
  EXPECT_EQ(machine.bios().readKeyWord() >> 8, 79);
  EXPECT_EQ(commands,
            (std::vector<ViewerCommand>{ViewerCommand::NextScene, ViewerCommand::PreviousScene,
                                        ViewerCommand::Restart}));
}

TEST_F(SdlWindowTest, TheTitleNamesTheSceneAndThePause) {
  window.sceneShown(7, 0, false);
  EXPECT_TRUE(TitleBecomes("quintor \u2014 7/25 scene_load_frame"));
  PressKey(SDLK_PAUSE, SDL_SCANCODE_PAUSE);
  EXPECT_TRUE(TitleBecomes("quintor \u2014 7/25 scene_load_frame \u2014 paused"));
  PressKey(SDLK_PAUSE, SDL_SCANCODE_PAUSE);
  machine.delayMs(10);
}

}  // namespace
