/*
 * Plays tones on the speaker, holding the caller until they end.
 */
#include "frame/chrome/editor_beeps.h"

#include "textkit/crt.h"

void pickBeep() {
  Sound(1000);
  Delay(100);
  Sound(880);
  Delay(100);
  NoSound();
}

void releaseBeep() {
  Sound(500);
  Delay(50);
  NoSound();
}
