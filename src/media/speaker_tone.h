#pragma once
// The speaker as the music module drives it: timer channel 2 programmed through ports 43h
// and 42h with a divisor of the constant 1190000, the speaker switched through port 61h.

#include <cstdint>

// The divisor speakerOn programs for a frequency: trunc(1190000 / f), and 65000 for
// frequencies below 19 Hz, whose divisor would not fit 16 bits.
std::uint16_t speakerDivisor(std::uint16_t frequency);

// Programs channel 2 (mode 3, low byte then high byte) and sets the gate and data bits.
void speakerOn(std::uint16_t frequency);
// Clears the data bit only; the gate of channel 2 stays as it is.
void speakerOff();
