#pragma once
// PNG files of the display: one pixel per EGA pixel, 640x350, written as a 16-colour
// palette image with the frame's colours. Screenshots and the machine's picture writer.

#include <string>

#include "ega/frame.h"

// Writes picture to hostPath, under a temporary name until it is complete; false with the
// reason in error when it cannot (an old file of that name then stays).
bool WritePng(const Frame& picture, const std::string& hostPath, std::string* error = nullptr);
