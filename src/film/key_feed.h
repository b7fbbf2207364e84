#pragma once
// The key feed that types for the film composer's text screens: a string of keys handed
// out one at a time, at least 10 timer ticks (about 0.55 s) apart, so that the viewer can
// follow the typing. An extended key is the two characters 0 and its scan code. The file
// list and the line editor read their keys from here only, never from the keyboard.

#include <cstdint>
#include <string_view>

#include "types/pstr.h"

struct KeyFeed {
  PStr<255> feedText;           // the keys still to be delivered
  std::uint8_t feedIndex = 0;   // 1-based position of the next key; 0 = no feed
  std::uint32_t feedStamp = 0;  // BIOS tick count at the start or at the last key
};

extern KeyFeed keyFeed;

void ResetKeyFeed();

void startKeyFeed(std::string_view text);
bool keyFeedPending();
// The next character, after waiting until 10 ticks have passed since feedStamp (counted as
// a 32-bit difference, so a count below the stamp, the day counter having restarted at
// midnight, counts as time gone by); 0 when there is no feed or it is used up.
std::uint8_t nextFeedKey();

struct FeedKey {
  std::uint8_t code = 0;  // the character, or the scan code of an extended key
  bool extended = false;
};

inline constexpr std::uint8_t kFeedEnter = 13;
inline constexpr std::uint8_t kFeedEsc = 27;

// One key for the file list or the line editor: a 0 is followed by the scan code of an
// extended key. A feed that is used up (or ends after a 0) reads as Esc, so that a list
// or an edit whose feed ran out ends instead of waiting for a key that never comes.
FeedKey readFeedKey();
