/*
 * Plays back a stored string of keys, paced by the BIOS tick count. startKeyFeed sets text,
 * position and stamp; nextFeedKey moves the last two on, and readFeedKey joins a 0 and its scan
 * code into one key.
 */
#include "film/key_feed.h"

#include "bios/bios.h"
#include "machine/machine.h"

KeyFeed keyFeed;

namespace {
constexpr std::uint32_t kTicksBetweenKeys = 10;
}  // namespace

void ResetKeyFeed() {
  keyFeed = KeyFeed{};
}

void startKeyFeed(std::string_view text) {
  keyFeed.feedText = text;
  keyFeed.feedIndex = 1;
  keyFeed.feedStamp = pc().bios().tickCount();
}

bool keyFeedPending() {
  return keyFeed.feedIndex != 0 && keyFeed.feedIndex <= keyFeed.feedText.size();
}

std::uint8_t nextFeedKey() {
  if (!keyFeedPending()) return 0;
  std::uint32_t now = pc().bios().tickCount();
  while (now - keyFeed.feedStamp < kTicksBetweenKeys) now = pc().bios().tickCount();
  const auto key = static_cast<std::uint8_t>(keyFeed.feedText.chars[keyFeed.feedIndex - 1]);
  // After character 255 the 8-bit index wraps to 0, which also reads as no feed.
  ++keyFeed.feedIndex;
  keyFeed.feedStamp = now;
  return key;
}

FeedKey readFeedKey() {
  if (!keyFeedPending()) return {kFeedEsc, false};
  const std::uint8_t first = nextFeedKey();
  if (first != 0) return {first, false};
  if (!keyFeedPending()) return {kFeedEsc, false};
  return {nextFeedKey(), true};
}
