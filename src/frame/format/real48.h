#pragma once
// The 6-byte real of frame files: byte 0 the exponent biased by 129 (0 means zero), bytes
// 1..5 a 40-bit little-endian field holding the sign in its top bit and a 39-bit fraction
// below it; value = (-1)^s * 2^(e - 129) * (1 + f / 2^39). Reals are doubles everywhere
// else; this unit converts at the file boundary.

#include <array>
#include <cstdint>

using Real48Bytes = std::array<std::uint8_t, 6>;

// The value of six bytes; every byte pattern decodes to a finite number.
double real48ToDouble(const Real48Bytes& bytes);

// The nearest 6-byte real. Magnitudes below the smallest one (2^-128) become zero, larger
// ones than the largest become the largest of their sign; a NaN becomes zero.
Real48Bytes doubleToReal48(double value);
