/*
 * Turns a key press as the browser describes it into the machine's keyboard event. The key's name
 * is tried first against the table of keys that type no character; otherwise its text is turned
 * into a keystroke, with the scan code looked up from the physical key. The result holds one event
 * or none, and none tells the frontend to leave the key to the browser.
 */
#include "host/web/dom_keys.h"

#include <array>

#include "host/key_names.h"

namespace {

// Pairs the browser's key value with the name that KeyEventForName is asked for, such as ArrowUp
// with Up.
struct DomNamedKey {
  std::string_view dom;
  std::string_view name;  // as key_names knows it
};

// The keys that type no character, by the page's names for them.
constexpr std::array<DomNamedKey, 25> kNamedKeys{{
    {"Escape", "Esc"},
    {"Enter", "Enter"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"PrintScreen", "PrtSc"},
}};

// The code names the place on the keyboard, not the character, so KeyA gives 0x1E under a Russian
// layout too. Two places may share a scan code: Slash and NumpadDivide both give 0x35.
struct CodePair {
  std::string_view dom;
  std::uint8_t pc;
};

// The physical keys of the PC keyboard that type characters.
constexpr std::array<CodePair, 64> kScanCodes{{
    {"Digit1", 0x02},        {"Digit2", 0x03},         {"Digit3", 0x04},
    {"Digit4", 0x05},        {"Digit5", 0x06},         {"Digit6", 0x07},
    {"Digit7", 0x08},        {"Digit8", 0x09},         {"Digit9", 0x0A},
    {"Digit0", 0x0B},        {"Minus", 0x0C},          {"Equal", 0x0D},
    {"KeyQ", 0x10},          {"KeyW", 0x11},           {"KeyE", 0x12},
    {"KeyR", 0x13},          {"KeyT", 0x14},           {"KeyY", 0x15},
    {"KeyU", 0x16},          {"KeyI", 0x17},           {"KeyO", 0x18},
    {"KeyP", 0x19},          {"BracketLeft", 0x1A},    {"BracketRight", 0x1B},
    {"KeyA", 0x1E},          {"KeyS", 0x1F},           {"KeyD", 0x20},
    {"KeyF", 0x21},          {"KeyG", 0x22},           {"KeyH", 0x23},
    {"KeyJ", 0x24},          {"KeyK", 0x25},           {"KeyL", 0x26},
    {"Semicolon", 0x27},     {"Quote", 0x28},          {"Backquote", 0x29},
    {"Backslash", 0x2B},     {"KeyZ", 0x2C},           {"KeyX", 0x2D},
    {"KeyC", 0x2E},          {"KeyV", 0x2F},           {"KeyB", 0x30},
    {"KeyN", 0x31},          {"KeyM", 0x32},           {"Comma", 0x33},
    {"Period", 0x34},        {"Slash", 0x35},          {"Space", 0x39},
    {"IntlBackslash", 0x56}, {"NumpadMultiply", 0x37}, {"NumpadSubtract", 0x4A},
    {"NumpadAdd", 0x4E},     {"NumpadDivide", 0x35},   {"NumpadDecimal", 0x53},
    {"Numpad7", 0x47},       {"Numpad8", 0x48},        {"Numpad9", 0x49},
    {"Numpad4", 0x4B},       {"Numpad5", 0x4C},        {"Numpad6", 0x4D},
    {"Numpad1", 0x4F},       {"Numpad2", 0x50},        {"Numpad3", 0x51},
    {"Numpad0", 0x52},
}};

}  // namespace

// A match by name settles the answer and code is not looked at: the numpad's 7 key pressed as Home
// is found here as Home, but pressed as the digit it goes on to the text path with 0x47.
std::vector<HostEvent> EventsForDomKey(std::string_view key, std::string_view code) {
  for (const DomNamedKey& named : kNamedKeys) {
    if (named.dom != key) continue;
    if (std::optional<HostEvent> event = KeyEventForName(named.name)) return {*event};
    return {};
  }
  // A key that types a character has that one character as its key; a name of several
  // letters ("Shift", "F12", "Dead") types nothing.
  std::vector<HostEvent> events;
  for (const KeyStroke& stroke : KeyStrokesForText(key, PcScanCodeForDomCode(code))) {
    HostEvent event;
    event.kind = HostEvent::Kind::Key;
    event.key = stroke;
    events.push_back(event);
  }
  // Exactly one stroke is the test for a typed character; with none or several the whole press is
  // dropped, so no part of a key's name is typed.
  return events.size() == 1 ? events : std::vector<HostEvent>{};
}

std::uint8_t PcScanCodeForDomCode(std::string_view code) {
  for (const CodePair& pair : kScanCodes) {
    if (pair.dom == code) return pair.pc;
  }
  // No entry of the table has the value 0, so it can stand for a code that is not listed.
  return 0;
}
