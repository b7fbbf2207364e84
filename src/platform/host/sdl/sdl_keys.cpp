/*
 * Translates SDL keys by searching two constant tables, with no state kept between calls.
 * EventForSdlKey matches the key code, which follows the keyboard layout, and passes the name
 * beside it to KeyEventForName, which supplies the event. PcScanCodeForSdlScancode matches the
 * physical position and returns the byte straight from its table.
 */
#include "host/sdl/sdl_keys.h"

#include <SDL.h>

#include <array>
#include <string_view>

#include "host/key_names.h"

namespace {

struct SdlNamedKey {
  SDL_Keycode sdl;
  std::string_view name;  // as key_names knows it
};

// Two keys may share a name, as both Enter keys do. The row count is written out and has to grow
// with the table; a count too large would leave zeroed rows at the end, and those would match key
// code 0.
constexpr std::array<SdlNamedKey, 27> kNamedKeys{{
    {SDLK_ESCAPE, "Esc"},     {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},        {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},      {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},        {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},  {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},     {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},          {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},          {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},          {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},          {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},        {SDLK_PRINTSCREEN, "PrtSc"},
    {SDLK_SYSREQ, "PrtSc"},
}};

// Different SDL keys can carry the same byte, so the table reads one way only: SDL_SCANCODE_SLASH
// and SDL_SCANCODE_KP_DIVIDE both give 0x35.
struct ScanPair {
  SDL_Scancode sdl;
  std::uint8_t pc;
};

// The physical keys of the PC keyboard that type characters.
constexpr std::array<ScanPair, 64> kScanCodes{{
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
}};

}  // namespace

// The first matching row decides, and the result of KeyEventForName is returned as it is.
// SDLK_KP_ENTER, for example, is looked up as "Enter".
std::optional<HostEvent> EventForSdlKey(std::int32_t sdlKeycode) {
  for (const SdlNamedKey& key : kNamedKeys) {
    if (key.sdl == sdlKeycode) return KeyEventForName(key.name);
  }
  return std::nullopt;
}

// SDL_SCANCODE_A gives 0x1E whatever letter the layout puts on that key. No row holds 0, so 0 can
// stand for a key without a code.
std::uint8_t PcScanCodeForSdlScancode(int sdlScancode) {
  for (const ScanPair& pair : kScanCodes) {
    if (pair.sdl == sdlScancode) return pair.pc;
  }
  return 0;
}
