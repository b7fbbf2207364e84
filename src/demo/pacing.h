#pragma once
// Demo pacing and the viewer's keys. Every timed wait goes through TimedWait, measured
// on the BIOS tick and scaled by waitFactor; the keyboard hook on INT 9 acts at once on
// Esc (quit), + and - (faster, slower), Space (cut the pause short) and S (sound).

#include <cstdint>

struct PacingState {
  bool skipWait = false;
  bool soundOn = true;
  std::uint8_t cursorStep = 20;
  std::int16_t titleCounter = 0;
};

extern PacingState pacing;

void ResetPacing();

void TimedWait(std::uint16_t ms);
void WaitAction();
void WaitShort();
void WaitLong();

// Sounds the speaker at frequency (Hz) when the sound effects are on, else silences it.
void SoundIfOn(std::uint16_t frequency);

// Start-up step: installs the keyboard hook (its exit procedure puts the previous vector
// back and silences the speaker), sets waitFactor to 1.0 and turns the sound effects on,
// and lets the host read and put back what + - and S change (announced at each change).
void InstallKeyboardHook();

// Start-up step of the window-effects module: the print-screen key saves the visible
// picture as quintor-NNNN.png in the working directory.
void InstallPrintScreenHandler();

// What the hook does with the character of a key the viewer typed.
void ActOnControlKey(std::uint8_t ch);
