#pragma once
// The window's keys in PC terms: SDL key codes of the keys that type no character (Esc,
// Enter, arrows, F1-F10, print screen, ...) as PC key events, and SDL scan codes (the
// physical key) as PC scan codes (set 1), which go with the characters of text input.

#include <cstdint>
#include <optional>

#include "machine/machine.h"

// The PC event of a key that types no text (SDL_Keycode); empty for other keys.
std::optional<HostEvent> EventForSdlKey(std::int32_t sdlKeycode);

// The PC scan code of a physical key (SDL_Scancode); 0 when the PC keyboard has none.
std::uint8_t PcScanCodeForSdlScancode(int sdlScancode);
