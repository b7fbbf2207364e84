#pragma once
// The page's keys in PC terms: a keydown event of the page, by its key (what the key types
// or its name: "+", "ы", "Escape", "ArrowUp") and its code (the physical key: "Equal",
// "NumpadAdd", "KeyS"), as the keystrokes the PC's keyboard would send. A key that types a
// character goes on the physical key's scan code, as the window's text input does.

#include <string_view>
#include <vector>

#include "machine/machine.h"

// The PC events of a keydown; empty for a key the PC has not (Shift alone, F12, a dead key).
std::vector<HostEvent> EventsForDomKey(std::string_view key, std::string_view code);

// The PC scan code (set 1) of a physical key; 0 when the PC keyboard has none.
std::uint8_t PcScanCodeForDomCode(std::string_view code);
