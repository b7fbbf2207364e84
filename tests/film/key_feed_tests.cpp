// The key feed: keys ten ticks apart, the tick difference across midnight, the end of the
// feed, and the keys as the file list and the line editor read them.

#include <gtest/gtest.h>

#include "bios/bios.h"
#include "film/key_feed.h"
#include "machine/machine.h"

namespace {

class KeyFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetKeyFeed(); }
  Machine machine;
};

TEST_F(KeyFeedTest, KeysComeTenTicksApart) {
  startKeyFeed("ab");
  const std::uint32_t start = keyFeed.feedStamp;
  EXPECT_EQ(start, machine.bios().tickCount());
  EXPECT_TRUE(keyFeedPending());
  EXPECT_EQ(nextFeedKey(), 'a');
  EXPECT_EQ(machine.tickCountNow() - start, 10u);
  EXPECT_EQ(keyFeed.feedStamp, start + 10);
  EXPECT_EQ(nextFeedKey(), 'b');
  EXPECT_EQ(machine.tickCountNow() - start, 20u);
  EXPECT_FALSE(keyFeedPending());
  const std::uint64_t end = machine.nowUs();
  EXPECT_EQ(nextFeedKey(), 0) << "used up";
  EXPECT_EQ(machine.nowUs(), end) << "without waiting";
}

TEST_F(KeyFeedTest, AStampAboveTheTickCountCountsAsTimeGoneBy) {
  startKeyFeed("xy");
  // The stamp of a key taken just before midnight: the day counter has since restarted
  // from 0, so the count is now below it.
  keyFeed.feedStamp = machine.tickCountNow() + 0x1800B0 - 3;
  const std::uint32_t before = machine.tickCountNow();
  EXPECT_EQ(nextFeedKey(), 'x');
  EXPECT_LE(machine.tickCountNow() - before, 1u);
  // Nine ticks ago: one more tick to wait.
  keyFeed.feedStamp = machine.tickCountNow() - 9;
  const std::uint32_t now = machine.tickCountNow();
  EXPECT_EQ(nextFeedKey(), 'y');
  EXPECT_EQ(machine.tickCountNow() - now, 1u);
}

TEST_F(KeyFeedTest, NoFeedGivesNothingAtOnce) {
  EXPECT_FALSE(keyFeedPending());
  EXPECT_EQ(nextFeedKey(), 0);
  startKeyFeed("");
  EXPECT_FALSE(keyFeedPending());
  EXPECT_EQ(machine.nowUs(), 0u);
}

TEST_F(KeyFeedTest, ReadKeysTakeExtendedKeysWholeAndAnEndAsEsc) {
  struct Case {
    std::string_view feed;
    std::vector<FeedKey> keys;  // then Esc for ever
  };
  const Case cases[] = {
      {std::string_view("\0Pa\r", 4), {{'P', true}, {'a', false}, {13, false}}},
      {std::string_view("\0", 1), {}},
      {"", {}},
      {std::string_view(" \0\0", 3), {{' ', false}, {0, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.feed)));
    startKeyFeed(c.feed);
    for (const FeedKey& want : c.keys) {
      const FeedKey got = readFeedKey();
      EXPECT_EQ(got.code, want.code);
      EXPECT_EQ(got.extended, want.extended);
    }
    for (int i = 0; i < 2; ++i) {
      const FeedKey got = readFeedKey();
      EXPECT_EQ(got.code, kFeedEsc);
      EXPECT_FALSE(got.extended);
    }
  }
}

}  // namespace
