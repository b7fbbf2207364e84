// Key names and characters as PC keystrokes: scan code of the key (set 1) and CP866
// character, for the keys the viewer steers the lecture with and the keys widgets read.

#include <gtest/gtest.h>

#include "host/key_names.h"

namespace {

struct KeyCase {
  std::string name;
  std::uint8_t scan;
  std::uint8_t ch;
};

TEST(KeyNames, NamesAndCharactersGiveThePcKeystroke) {
  const KeyCase cases[] = {
      {"Esc", 0x01, 0x1B}, {"esc", 0x01, 0x1B}, {"Enter", 0x1C, 0x0D},     {"Space", 0x39, 0x20},
      {" ", 0x39, 0x20},   {"Tab", 0x0F, 0x09}, {"Backspace", 0x0E, 0x08}, {"Up", 0x48, 0},
      {"Down", 0x50, 0},   {"Left", 0x4B, 0},   {"Right", 0x4D, 0},        {"Home", 0x47, 0},
      {"End", 0x4F, 0},    {"PgUp", 0x49, 0},   {"PGDN", 0x51, 0},         {"Ins", 0x52, 0},
      {"Del", 0x53, 0},    {"F1", 0x3B, 0},     {"F10", 0x44, 0},          {"+", 0x0D, 0x2B},
      {"=", 0x0D, 0x3D},   {"-", 0x0C, 0x2D},   {"_", 0x0C, 0x5F},         {"s", 0x1F, 0x73},
      {"S", 0x1F, 0x53},   {"ы", 0x1F, 0xEB},   {"Ы", 0x1F, 0x9B},         {"й", 0x10, 0xA9},
      {"Я", 0x2C, 0x9F},   {"ё", 0x29, 0xF1},   {"Ё", 0x29, 0xF0},         {"ю", 0x34, 0xEE},
      {"1", 0x02, 0x31},   {"0", 0x0B, 0x30},   {"?", 0x35, 0x3F},         {"\\", 0x2B, 0x5C},
      {"~", 0x29, 0x7E},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HostEvent> event = KeyEventForName(c.name);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, HostEvent::Kind::Key);
    EXPECT_EQ(event->key.scan, c.scan);
    EXPECT_EQ(event->key.ch, c.ch);
  }
}

TEST(KeyNames, PrintScreenIsItsOwnEvent) {
  for (const char* name : {"PrtSc", "prtsc"}) {
    SCOPED_TRACE(name);
    std::optional<HostEvent> event = KeyEventForName(name);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, HostEvent::Kind::PrintScreen);
  }
}

TEST(KeyNames, UnknownNamesAndCharactersWithoutAKeyAreRefused) {
  // Box drawing and the degree sign are CP866 characters no key types; "€" is not CP866.
  for (const char* name : {"", "Escape", "F11", "ab", "sы", "\xE2\x95\x90", "°", "€", "\xFF"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KeyEventForName(name).has_value());
  }
}

TEST(KeyNames, EveryCyrillicLetterSitsOnALatinLetterOrPunctuationKey) {
  // CP866 А..Я 80h-9Fh, а..п A0h-AFh, р..я E0h-EFh, Ё F0h, ё F1h: 66 letters, 33 keys.
  std::vector<std::uint8_t> letters;
  for (int c = 0x80; c <= 0xAF; ++c) letters.push_back(static_cast<std::uint8_t>(c));
  for (int c = 0xE0; c <= 0xF1; ++c) letters.push_back(static_cast<std::uint8_t>(c));
  for (std::uint8_t letter : letters) {
    SCOPED_TRACE(static_cast<int>(letter));
    std::optional<KeyStroke> key = KeyStrokeForChar(letter);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, letter);
    EXPECT_TRUE((key->scan >= 0x10 && key->scan <= 0x1B) ||
                (key->scan >= 0x1E && key->scan <= 0x29) ||
                (key->scan >= 0x2C && key->scan <= 0x34));
  }
  // The capital shares the key of its small letter.
  EXPECT_EQ(KeyStrokeForChar(0x80)->scan, KeyStrokeForChar(0xA0)->scan);  // А а
  EXPECT_EQ(KeyStrokeForChar(0x9F)->scan, KeyStrokeForChar(0xEF)->scan);  // Я я
}

}  // namespace

TEST(KeyNames, TypedTextBecomesOneKeystrokePerCharacter) {
  struct TextCase {
    std::string text;
    std::uint8_t pressedScan;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> strokes;  // scan, CP866 character
  };
  const TextCase cases[] = {
      {"+", 0x4E, {{0x4E, 0x2B}}},                            // keypad "+" keeps its own key
      {"+", 0, {{0x0D, 0x2B}}},                               // text without a key: the usual key
      {"Ыs", 0x1F, {{0x1F, 0x9B}, {0x1F, 0x73}}},             // the pressed key carries the first
      {"a\xF0\x9F\x99\x82z", 0, {{0x1E, 'a'}, {0x2C, 'z'}}},  // outside CP866: dropped
      {"\xD0"
       "A",
       0,
       {{0x1E, 'A'}}},      // a broken sequence loses one byte
      {"\xE2\x82", 0, {}},  // cut short at the end
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<std::uint8_t, std::uint8_t>> strokes;
    for (const KeyStroke& key : KeyStrokesForText(c.text, c.pressedScan))
      strokes.emplace_back(key.scan, key.ch);
    EXPECT_EQ(strokes, c.strokes);
  }
}
