#pragma once
// The text-screen kit's basic services: the plain millisecond delay, the speaker tone,
// and the keyboard as characters (an extended key reads as 0 followed by its scan code).

#include <cstdint>

// Waits ms milliseconds of machine time (not scaled, no key polling).
void Delay(std::uint16_t ms);
// Sounds the speaker at hz through timer channel 2; NoSound switches it off.
void Sound(std::uint16_t hz);
void NoSound();

bool KeyPressed();
// The next character; for an extended key 0 now and its scan code at the next call.
std::uint8_t ReadKey();

// Forgets the scan code of an extended key whose 0 has been read, so a new run starts clean.
void ResetCrt();
