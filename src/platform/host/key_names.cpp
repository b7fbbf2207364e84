/*
 * Translates key names and text into pairs of scan code and CP866 character. KeyStrokeForChar is
 * the core: it searches the named keys, the US keys and the Russian keys in that order.
 * KeyEventForName tries Print Screen and the key names first and falls back to it for a single
 * character, while KeyStrokesForText applies it to each character of UTF-8 text.
 */
#include "host/key_names.h"

#include <array>
#include <cctype>
#include <string>

#include "types/cp866.h"

namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

// Named keys; extended keys have character 0 and are read by their scan codes.
constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"Esc", {0x01, 0x1B}}, {"Enter", {0x1C, 0x0D}},     {"Space", {0x39, 0x20}},
    {"Tab", {0x0F, 0x09}}, {"Backspace", {0x0E, 0x08}}, {"Up", {0x48, 0}},
    {"Down", {0x50, 0}},   {"Left", {0x4B, 0}},         {"Right", {0x4D, 0}},
    {"Home", {0x47, 0}},   {"End", {0x4F, 0}},          {"PgUp", {0x49, 0}},
    {"PgDn", {0x51, 0}},   {"Ins", {0x52, 0}},          {"Del", {0x53, 0}},
    {"F1", {0x3B, 0}},     {"F2", {0x3C, 0}},           {"F3", {0x3D, 0}},
    {"F4", {0x3E, 0}},     {"F5", {0x3F, 0}},           {"F6", {0x40, 0}},
    {"F7", {0x41, 0}},     {"F8", {0x42, 0}},           {"F9", {0x43, 0}},
    {"F10", {0x44, 0}},
}};

constexpr std::string_view kPrintScreenName = "PrtSc";

// The printable keys of the US layout: scan code, character without and with Shift.
struct CharKey {
  std::uint8_t scan;
  char plain;
  char shifted;
};

constexpr std::array<CharKey, 47> kCharKeys{{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

// The Cyrillic letters of the standard Russian layout, on the keys of their US places.
struct CyrillicKey {
  std::uint8_t scan;
  char32_t lower;
};

constexpr std::array<CyrillicKey, 33> kCyrillicKeys{{
    {0x10, U'й'}, {0x11, U'ц'}, {0x12, U'у'}, {0x13, U'к'}, {0x14, U'е'}, {0x15, U'н'},
    {0x16, U'г'}, {0x17, U'ш'}, {0x18, U'щ'}, {0x19, U'з'}, {0x1A, U'х'}, {0x1B, U'ъ'},
    {0x1E, U'ф'}, {0x1F, U'ы'}, {0x20, U'в'}, {0x21, U'а'}, {0x22, U'п'}, {0x23, U'р'},
    {0x24, U'о'}, {0x25, U'л'}, {0x26, U'д'}, {0x27, U'ж'}, {0x28, U'э'}, {0x2C, U'я'},
    {0x2D, U'ч'}, {0x2E, U'с'}, {0x2F, U'м'}, {0x30, U'и'}, {0x31, U'т'}, {0x32, U'ь'},
    {0x33, U'б'}, {0x34, U'ю'}, {0x29, U'ё'},
}};

// The capital of a lower-case Cyrillic letter (ё and а..я).
constexpr char32_t CyrillicCapital(char32_t lower) {
  // Capitals lie 0x20 below for а to я (й U+0439, Й U+0419), but ё U+0451 and Ё U+0401 are 0x50
  // apart.
  return lower == U'ё' ? U'Ё' : lower - 0x20;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast is needed because tolower is undefined for negative values other than EOF, which
    // UTF-8 bytes can be as plain char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

HostEvent KeyEvent(KeyStroke key) {
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  event.key = key;
  return event;
}

}  // namespace

std::optional<KeyStroke> KeyStrokeForChar(std::uint8_t cp866Char) {
  for (const NamedKey& named : kNamedKeys) {
    // Character 0 marks an extended key, so without this test a 0 would match Up.
    if (named.key.ch != 0 && named.key.ch == cp866Char) return named.key;
  }
  for (const CharKey& key : kCharKeys) {
    // Either case gives the same scan code and keeps the character asked for: 'A' becomes scan
    // 0x1E with 'A', not 'a'.
    if (static_cast<std::uint8_t>(key.plain) == cp866Char ||
        static_cast<std::uint8_t>(key.shifted) == cp866Char)
      return KeyStroke{key.scan, cp866Char};
  }
  // Compared in CP866, so Й (0x89) and й (0xA9) both give scan 0x10.
  for (const CyrillicKey& key : kCyrillicKeys) {
    if (cp866::fromUnicode(key.lower) == cp866Char ||
        cp866::fromUnicode(CyrillicCapital(key.lower)) == cp866Char)
      return KeyStroke{key.scan, cp866Char};
  }
  return std::nullopt;
}

std::optional<HostEvent> KeyEventForName(std::string_view name) {
  // Print Screen is a kind of event of its own, without a key stroke, so it is matched before the
  // table.
  if (SameNameIgnoringCase(name, kPrintScreenName)) {
    HostEvent event;
    event.kind = HostEvent::Kind::PrintScreen;
    return event;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (SameNameIgnoringCase(name, named.name)) return KeyEvent(named.key);
  }
  std::string cp866Text;
  // The size is counted after conversion: й is two bytes of UTF-8 but one of CP866. An empty name
  // or an unknown longer word gives nullopt.
  if (!cp866::fromUtf8(name, cp866Text) || cp866Text.size() != 1) return std::nullopt;
  std::optional<KeyStroke> key = KeyStrokeForChar(static_cast<std::uint8_t>(cp866Text[0]));
  if (!key) return std::nullopt;
  return KeyEvent(*key);
}

std::vector<KeyStroke> KeyStrokesForText(std::string_view utf8, std::uint8_t pressedScan) {
  std::vector<KeyStroke> strokes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t codePoint = 0;
    const std::size_t at = i;
    const int ch = cp866::decodeUtf8(utf8, i, codePoint) ? cp866::fromUnicode(codePoint) : -1;
    // If decoding did not move on, one byte is skipped, or the loop would never end.
    if (i == at) ++i;
    if (ch >= 0) {
      const auto cp866Char = static_cast<std::uint8_t>(ch);
      const std::optional<KeyStroke> usual = KeyStrokeForChar(cp866Char);
      // The key really pressed wins for the first character; without it, a character on no known
      // key gets scan 0.
      const std::uint8_t scan = pressedScan != 0 ? pressedScan : usual ? usual->scan : 0;
      strokes.push_back({scan, cp866Char});
    }
    // Cleared even when the first character was dropped, so a later one never takes its scan: "ab"
    // with 0x1E gives 0x1E for a and 0x30 for b.
    pressedScan = 0;
  }
  return strokes;
}
