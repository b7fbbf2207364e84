// The page's keys and address: keydown events of the page as PC keystrokes, typed
// characters on the key that was pressed; the address's start moment and pause.

#include <gtest/gtest.h>

#include "host/web/dom_keys.h"
#include "host/web/page_address.h"
#include "types/cp866.h"

namespace {

TEST(DomKeys, KeysBecomeThePcsKeystrokes) {
  struct Case {
    const char* key;
    const char* code;
    std::uint8_t scan;
    std::uint8_t ch;
  };
  const Case cases[] = {
      {"Escape", "Escape", 0x01, 0x1B},
      {"Enter", "NumpadEnter", 0x1C, 0x0D},
      {"ArrowUp", "ArrowUp", 0x48, 0},
      {"PageDown", "PageDown", 0x51, 0},
      {"F10", "F10", 0x44, 0},
      {"+", "Equal", 0x0D, '+'},
      {"+", "NumpadAdd", 0x4E, '+'},  // the keypad's own key
      {"-", "Minus", 0x0C, '-'},
      {" ", "Space", 0x39, ' '},
      {"S", "KeyS", 0x1F, 'S'},
      {"ы", "KeyS", 0x1F, static_cast<std::uint8_t>("ы"_cp.view()[0])},
      {"ы", "", 0x1F, static_cast<std::uint8_t>("ы"_cp.view()[0])},  // on the letter's key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.code);
    const std::vector<HostEvent> events = EventsForDomKey(c.key, c.code);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, HostEvent::Kind::Key);
    EXPECT_EQ(events[0].key.scan, c.scan);
    EXPECT_EQ(events[0].key.ch, c.ch);
  }
}

TEST(DomKeys, KeysThePcHasNotTypeNothing) {
  for (const char* key : {"Shift", "Control", "F12", "Dead", "Unidentified", "€", "ab", ""}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(EventsForDomKey(key, "KeyE").empty());
  }
  const std::vector<HostEvent> print = EventsForDomKey("PrintScreen", "PrintScreen");
  ASSERT_EQ(print.size(), 1u);
  EXPECT_EQ(print[0].kind, HostEvent::Kind::PrintScreen);
}

TEST(PageAddress, TheStartIsTheSyntaxOfTheCommandLineAndPausedWaits) {
  struct Case {
    const char* query;
    std::optional<std::string> start;
    bool paused;
  };
  const Case cases[] = {
      {"", std::nullopt, false},
      {"?start=scene:12", "scene:12", false},
      {"?start=scene:7+2&paused", "scene:7+2", true},  // the plus is the moment's
      {"start=scene%3A7%2B2&paused=1", "scene:7+2", true},
      {"?paused&start=95.5&lang=en", "95.5", true},
      {"?start=", "", false},
      {"?start=%zz%4", "%zz%4", false},  // a broken escape stays as it is
      {"?starts=1&pause", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const PageAddress address = ParsePageAddress(c.query);
    EXPECT_EQ(address.start, c.start);
    EXPECT_EQ(address.paused, c.paused);
  }
}

}  // namespace
