#pragma once
// The mouse layer the widgets call around their work. This PC has no mouse: the switch
// mouseAvailable stays false, every operation returns at once with a zero or false
// result, and FlushInput only empties the keyboard buffer.

#include <cstdint>

extern bool mouseAvailable;

// Called by AttachMouseHandler just before it would install the event handler; the
// program sets it at start-up to take its own pointer sprite off the screen.
extern void (*mouseBeforeAttachHook)();

// No mouse and no hook, as at load time.
void ResetMouse();

void ReadMouse(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y);
void SetMousePosition(std::int16_t x, std::int16_t y);
void ShowMouseSprite();
// Whether a sprite was on the screen and has been taken off.
bool HideMouseSprite();
void AttachMouseHandler();
void DetachMouseHandler();
// Removes every waiting key from the keyboard buffer.
void FlushInput();
void SetMousePage(int page);
void MouseCursorOn();
void MouseCursorOff();
