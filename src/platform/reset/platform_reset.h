#pragma once
// The platform's libraries as the program finds them when it is loaded: the graphics
// library, the text-screen kit, the mouse layer, the heap (empty, of the default size) and
// DOS (every file closed, drive C: no longer mapped: the host maps it again before a run).
// The devices of the PC (EGA card, BIOS, speaker, keyboard) are the Machine's, which the
// host builds for every run; no machine needs to exist for this reset.

void ResetPlatform();
