#pragma once
// The PC keys the host can type: named keys (Esc, Enter, arrows, F1-F10, ...) and the
// characters of the US and standard Russian layouts, each with the scan code (set 1) of the
// key that carries it and its character in CP866. Used for --press and by the window.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/machine.h"

// A key by name (case-insensitive: "Esc", "pgdn", "F10", "PrtSc") or as one UTF-8
// character ("+", "s", "Ы"); PrtSc is a print-screen event, the rest are key events.
// Empty when the name is unknown or no key carries the character.
std::optional<HostEvent> KeyEventForName(std::string_view name);

// The keystroke of a CP866 character on the key that carries it in the US layout (Latin)
// or the standard Russian layout (Cyrillic); empty when no key does.
std::optional<KeyStroke> KeyStrokeForChar(std::uint8_t cp866Char);

// The keystrokes of typed text (UTF-8), one for each character: the first on pressedScan,
// the key that was pressed (so keypad "+" keeps its own scan code), unless that is 0, the
// rest on the character's usual key. Characters outside CP866 and broken sequences are
// dropped, a broken sequence taking only its first byte with it.
std::vector<KeyStroke> KeyStrokesForText(std::string_view utf8, std::uint8_t pressedScan);
