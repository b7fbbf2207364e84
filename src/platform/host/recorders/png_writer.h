#pragma once
// PNG files of the display: one pixel per EGA pixel, 640x350, written as a 16-colour
// palette image with the frame's colours. Screenshots and the machine's picture writer.

#include <cstdint>
#include <string>
#include <vector>

#include "ega/frame.h"

// Writes picture to hostPath, under a temporary name until it is complete; false with the
// reason in error when it cannot (an old file of that name then stays).
bool WritePng(const Frame& picture, const std::string& hostPath, std::string* error = nullptr);

// The PNG file's bytes of picture, in memory; empty when it cannot be made.
std::vector<std::uint8_t> EncodePng(const Frame& picture);
