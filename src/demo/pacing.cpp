#include "demo/pacing.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "announce/announcements.h"
#include "bios/bios.h"
#include "demo/control_keys.h"
#include "demo/demo_settings.h"
#include "dos/dos_file.h"
#include "dos/dos_io.h"
#include "machine/machine.h"
#include "textkit/crt.h"

PacingState pacing;

namespace {

InterruptHandler previousKeyboardVector = nullptr;
constexpr int kScreenPictures = 999;

// Low 16 bits of a truncated real, as the unsigned 16-bit variables take it.
std::uint16_t truncToWord(double value) {
  return static_cast<std::uint16_t>(
      static_cast<std::int64_t>(std::fmod(std::trunc(value), 65536.0)));
}

std::uint16_t roundToWord(double value) {
  return static_cast<std::uint16_t>(
      static_cast<std::int64_t>(std::fmod(std::round(value), 65536.0)));
}

// INT 9: the BIOS reads the key into the buffer; the hook takes that key out again and
// acts on it, so the program only ever reads keys it placed there itself.
void KeyboardHook() {
  Machine& m = pc();
  m.disableInterrupts();
  const int before = m.bios().keysWaiting();
  previousKeyboardVector();
  if (m.bios().keysWaiting() > before) {
    const std::uint16_t word = m.bios().takeLastKeyWord();
    m.enableInterrupts();
    ActOnControlKey(static_cast<std::uint8_t>(word & 0xFF));
    return;
  }
  m.enableInterrupts();
}

// What the host reads of the viewer's settings and puts back in a replay; switching the
// sound off silences it, as S does, and the host hears of the settings put back as of a
// change.
LectureSettings CurrentSettings() {
  return {demo.waitFactor, demo.stepCount, pacing.soundOn};
}

void RestoreSettings(const LectureSettings& settings) {
  demo.waitFactor = settings.waitFactor;
  demo.stepCount = settings.stepCount;
  if (pacing.soundOn && !settings.soundOn) NoSound();
  pacing.soundOn = settings.soundOn;
  AnnounceSettings(CurrentSettings());
}

// INT 5: instead of printing, the picture on the screen is saved as the program's own file
// in the current directory of drive C:, quint001.png, quint002.png, ..., the first name not
// yet taken. Nothing is saved when that cannot be done (all 999 taken, a full disk): the
// lecture goes on as after a print.
void PrintScreenHandler() {
  const std::vector<std::uint8_t> picture = pc().encodeVisiblePicture();
  if (picture.empty()) return;
  PendingResultKept programsResult;
  for (int n = 1; n <= kScreenPictures; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "quint%03d.png", n);
    DosFile f;
    Assign(f, name);
    Reset(f, 1);
    if (IOResult() == 0) {
      Close(f);
      continue;
    }
    Rewrite(f, 1);
    if (IOResult() != 0) return;
    BlockWrite(f, picture.data(), static_cast<std::uint32_t>(picture.size()));
    const bool written = IOResult() == 0;
    Close(f);
    if (IOResult() != 0 || !written) Erase(f);
    return;
  }
}

}  // namespace

void ResetPacing() {
  pacing = PacingState{};
  previousKeyboardVector = nullptr;
}

void TimedWait(std::uint16_t ms) {
  pacing.skipWait = false;
  const std::uint32_t start = pc().bios().tickCount();
  const double ticks = std::trunc(ms / 1000.0 * 18);
  const std::uint16_t n = truncToWord(ticks * demo.waitFactor);
  while (start + n > pc().bios().tickCount() && !pacing.skipWait) {
  }
}

void WaitAction() {
  PollControlKeys();
  TimedWait(demo.actionDelay);
}

void WaitShort() {
  PollControlKeys();
  TimedWait(demo.shortDelay);
}

void WaitLong() {
  PollControlKeys();
  TimedWait(demo.longDelay);
}

void SoundIfOn(std::uint16_t frequency) {
  if (pacing.soundOn) {
    Sound(frequency);
  } else {
    NoSound();
  }
}

void ActOnControlKey(std::uint8_t ch) {
  switch (ch) {
    case 27:
      pc().bios().setVideoMode(0x03);
      pc().halt(0);
    case '+':
      // Held down, + and - stop short of zero and infinity, so that the other key still
      // undoes one press.
      if (demo.waitFactor / 2 > 0) demo.waitFactor /= 2;
      demo.stepCount = roundToWord(demo.stepCount / 1.2);
      if (demo.stepCount == 0) demo.stepCount = 1;
      break;
    case '-':
      if (std::isfinite(demo.waitFactor * 2)) demo.waitFactor *= 2;
      demo.stepCount = roundToWord(demo.stepCount * 1.2);
      break;
    case ' ':
      pacing.skipWait = true;
      pacing.titleCounter = 20;
      break;
    case 'S':
    case 's':
    case 0x9B:  // Ы, the Cyrillic letter on the same key
    case 0xEB:  // ы
      if (pacing.soundOn) NoSound();
      pacing.soundOn = !pacing.soundOn;
      break;
    default:
      return;
  }
  if (ch != ' ') AnnounceSettings(CurrentSettings());
}

void InstallKeyboardHook() {
  Machine& m = pc();
  previousKeyboardVector = m.getIntVec(9);
  m.setIntVec(9, &KeyboardHook);
  m.addExitProc([] {
    pc().setIntVec(9, previousKeyboardVector);
    NoSound();
  });
  demo.waitFactor = 1.0;
  pacing.soundOn = true;
  InstallLectureSettingsHooks({&CurrentSettings, &RestoreSettings});
}

void InstallPrintScreenHandler() {
  pc().setIntVec(5, &PrintScreenHandler);
}
