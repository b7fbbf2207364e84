#pragma once
// The one call of the frame model that a program without a viewer replaces: the error box
// raised when an image block does not fit in memory, or when a body of revolution's start
// angle is not below its end angle. In the program it is the dialog toolkit's ErrorBox,
// whose key becomes the player's lastKey; the frame tool, which has nobody to press Ok,
// reports the message instead of waiting.

#include <string_view>

struct FrameSeams {
  void (*errorBox)(std::string_view message);
};

extern FrameSeams frameSeams;

// Puts the error box back.
void ResetFrameSeams();
