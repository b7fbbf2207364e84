// The three list containers: pointer lists, string lists with their owned blocks, and
// record lists with their cursor.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lists/alloc_counter.h"
#include "lists/ptr_list.h"
#include "lists/record_list.h"
#include "lists/str_list.h"

namespace {

// --- PtrList ---

std::vector<int> Items(const PtrList& list) {
  std::vector<int> out;
  // Positions count from 1. IterFirst sets the cursor, and IterNext hands out an item and moves on
  // until it returns false.
  PtrNode* cursor = nullptr;
  list.IterFirst(1, cursor);
  void* item = nullptr;
  while (PtrList::IterNext(cursor, item)) out.push_back(*static_cast<int*>(item));
  return out;
}

// The list stores pointers into values, not copies. values is declared first and so outlives the
// list, and tests can compare addresses as well as numbers.
struct PtrListTest : ::testing::Test {
  int values[6] = {10, 20, 30, 40, 50, 60};
  PtrList list;
  void Fill(int n) {
    for (int k = 0; k < n; ++k) list.Append(&values[k]);
  }
};

TEST_F(PtrListTest, ItemAtOutsideTheListIsNull) {
  EXPECT_EQ(list.ItemAt(1), nullptr);
  Fill(3);
  EXPECT_EQ(list.ItemAt(0), nullptr);
  EXPECT_EQ(list.ItemAt(4), nullptr);
  EXPECT_EQ(list.ItemAt(-1), nullptr);
  EXPECT_EQ(list.ItemAt(3), &values[2]);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(PtrListTest, InsertAtPlacesTheNewNodeAtItsPosition) {
  list.InsertAt(1, &values[1]);  // empty list: new head
  EXPECT_EQ(Items(list), (std::vector<int>{20}));
  list.InsertAt(2, &values[3]);  // count + 1: appends
  list.InsertAt(1, &values[0]);
  // The list grows as 20; 20 40; 10 20 40; 10 20 30 40, which covers the empty list, the end, the
  // front and the middle.
  list.InsertAt(3, &values[2]);
  EXPECT_EQ(Items(list), (std::vector<int>{10, 20, 30, 40}));
  list.InsertAt(6, &values[5]);  // beyond count + 1: ignored
  list.InsertAt(0, &values[5]);
  EXPECT_EQ(Items(list), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(PtrListTest, DeleteAtUnlinksTheNodeButLeavesTheItem) {
  list.DeleteAt(1);  // empty: nothing
  Fill(5);
  // Positions shift after each deletion: 10 20 40 50, then 20 40 50, then 20 40, so the fourth
  // call finds no position 3.
  list.DeleteAt(3);
  list.DeleteAt(1);
  list.DeleteAt(3);
  list.DeleteAt(3);  // beyond the end: nothing
  list.DeleteAt(0);
  EXPECT_EQ(Items(list), (std::vector<int>{20, 40}));
  EXPECT_EQ(values[2], 30);
}

TEST_F(PtrListTest, SetItemAtReplacesOnlyExistingNodes) {
  Fill(2);
  list.SetItemAt(2, &values[4]);
  // Unlike InsertAt, position count + 1 does not append here.
  list.SetItemAt(3, &values[5]);
  EXPECT_EQ(Items(list), (std::vector<int>{10, 50}));
}

TEST_F(PtrListTest, IterFirstStopsAtTheLastNode) {
  // The cursor starts out non-null, so the check below proves that IterFirst itself clears it for
  // an empty list.
  PtrNode stale;
  PtrNode* cursor = &stale;
  void* item = nullptr;
  list.IterFirst(1, cursor);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_FALSE(PtrList::IterNext(cursor, item));

  Fill(3);
  // A start beyond the end settles on the last node, so one item still comes out before the
  // iteration ends.
  list.IterFirst(5, cursor);
  ASSERT_TRUE(PtrList::IterNext(cursor, item));
  EXPECT_EQ(item, &values[2]);
  EXPECT_FALSE(PtrList::IterNext(cursor, item));
  list.IterFirst(2, cursor);
  ASSERT_TRUE(PtrList::IterNext(cursor, item));
  EXPECT_EQ(item, &values[1]);
}

// --- StrList ---

TEST(StrList, StringsRoundTripWithoutTheirLengthByte) {
  StrList list;
  list.AddString("one");
  list.AddString("");
  list.AddString("три");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.BlockLen(1), 3);
  EXPECT_EQ(list.BlockLen(2), 0);
  EXPECT_EQ(list.GetString(1).view(), "one");
  EXPECT_EQ(list.GetString(3).view(), "три");
  // The filler shows where the copy starts: a length byte copied along would push the text one
  // place to the right.
  char raw[4] = "xxx";
  list.GetBlock(raw, 1);
  EXPECT_EQ(std::string(raw, 3), "one");
}

TEST(StrList, MissingItemsReadAsNothing) {
  StrList list;
  list.AddString("a");
  for (std::int16_t i : {0, 2, -3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.BlockLen(i), 0);
    EXPECT_TRUE(list.GetString(i).empty());
    // The filler must survive, since reading a missing item leaves the caller's buffer untouched
    // instead of clearing it.
    char raw[2] = {'q', 'q'};
    list.GetBlock(raw, i);
    EXPECT_EQ(raw[0], 'q');
    list.DeleteBlock(i);
  }
  EXPECT_EQ(list.Count(), 1);
}

TEST(StrList, LongBlockReadsAsStringOfItsLowLengthByte) {
  StrList list;
  std::string bytes(300, 'z');
  // 300 is 0x12C, whose low byte 0x2C is 44. The mark at index 44 is therefore the first byte the
  // string must leave out, although the block keeps all 300.
  bytes[44] = '!';
  list.AddBlock(bytes.data(), 300);
  EXPECT_EQ(list.BlockLen(1), 300);
  EXPECT_EQ(list.GetString(1).view(), std::string(44, 'z'));
  list.AddString(std::string(400, 'y'));  // a string holds at most 255 characters
  EXPECT_EQ(list.BlockLen(2), 255);
}

TEST(StrList, ReplaceInsertDeleteAndIterate) {
  StrList list;
  list.AddString("b");
  list.AddString("d");
  // Trace: b d; a b d; a b d e; a b c d e; then item 4 becomes DD and item 5 goes, leaving a b c
  // DD.
  list.InsertBlock("a", 1, 1);
  list.InsertBlock("e", 4, 1);
  list.InsertBlock("c", 3, 1);
  list.ReplaceBlock("DD", 4, 2);
  list.ReplaceBlock("x", 9, 1);  // no item 9: ignored
  list.DeleteBlock(5);
  std::string joined;
  PtrNode* cursor = nullptr;
  list.IterFirst(1, cursor);
  PStr<255> s;
  while (StrList::NextString(cursor, s)) joined += s.str() + ",";
  EXPECT_EQ(joined, "a,b,c,DD,");
  char raw[2] = {};
  list.IterFirst(4, cursor);
  // NextBlock copies the bare bytes with no terminator, so the buffer needs exactly the block's
  // length and the string is built with an explicit size.
  ASSERT_TRUE(StrList::NextBlock(cursor, raw));
  EXPECT_EQ(std::string(raw, 2), "DD");
}

TEST(StrList, DoneThroughAPtrListFreesEveryBlock) {
  // Only differences from this reading matter, because the rest of the program holds blocks of its
  // own.
  std::int64_t before = LiveAllocations();
  {
    StrList strings;
    strings.AddString("alpha");
    strings.AddString("beta");
    PtrList& plain = strings;
    // A plain PtrList leaves its items alone, so the call through the base reference must reach
    // the StrList version for the string blocks to be freed.
    plain.Done();
    EXPECT_EQ(LiveAllocations(), before);
    EXPECT_EQ(strings.Count(), 0);
    strings.AddString("again");  // still usable after Done
    EXPECT_EQ(strings.GetString(1).view(), "again");
  }
  EXPECT_EQ(LiveAllocations(), before);

  PtrList* onHeap = new StrList;
  static_cast<StrList*>(onHeap)->AddString("gamma");
  // Deleting through the base pointer must run the StrList destructor too, or the block of "gamma"
  // would stay counted.
  delete onHeap;
  EXPECT_EQ(LiveAllocations(), before);
}

// --- RecordList ---

#pragma pack(push, 1)
struct Rec {
  std::int16_t value;
  char tag;
};
#pragma pack(pop)
// Without packing, the alignment of the 16-bit value would pad the record to 4 bytes. An odd size
// also makes the list work with an element size that isn't a multiple of two.
static_assert(sizeof(Rec) == 3);

Rec R(int v) {
  // The tag is derived from the value, so a record copied only in part shows up: 7 gives 'h'.
  return Rec{static_cast<std::int16_t>(v), static_cast<char>('a' + v % 26)};
}

// The record a node holds, copied out of its bytes.
Rec RecordOf(const RecordNode* n) {
  Rec r;
  std::memcpy(&r, n->data, sizeof r);
  return r;
}

// Values front to back, checked against the walk back to front.
std::vector<int> Values(const RecordList& list) {
  std::vector<int> forward, backward;
  for (RecordNode* n = list.first; n; n = n->next) forward.push_back(RecordOf(n).value);
  for (RecordNode* n = list.last; n; n = n->prev)
    backward.insert(backward.begin(), RecordOf(n).value);
  EXPECT_EQ(forward, backward) << "prev and next links disagree";
  EXPECT_EQ(static_cast<int>(forward.size()), list.count);
  return forward;
}

int CurrentValue(const RecordList& list) {
  // GetCurrent leaves the record alone when the list is empty, so -1 stands for "no current
  // record" in the tests below.
  Rec r{-1, 0};
  GetCurrent(list, &r);
  return r.value;
}

struct RecordListTest : ::testing::Test {
  RecordList list;
  void SetUp() override { RecordListInit(list, sizeof(Rec)); }
  void Fill(int n) {
    // Record n holds the value n, so after Seek to n the current value must be n as well.
    for (int v = 1; v <= n; ++v) {
      Rec r = R(v);
      AppendRecord(list, &r);
    }
  }
};

TEST_F(RecordListTest, SeekLandsOnTheRecordFromEachStartingPoint) {
  struct Case {
    int from, to;
    const char* path;
  };
  // The labels rank the front by the target index, the cursor by its distance to the target and
  // the back by count minus target. From 4 to 2 that is 2, 2 and 8, and the front wins the tie;
  // from 2 to 6 it is 6, 4 and 4, and the cursor wins. The paths are labels only: the loop checks
  // where Seek lands, not how it got there.
  const Case cases[] = {
      {5, 1, "first"},  {5, 2, "first"},  {4, 2, "first (tie with cursor)"},
      {5, 4, "cursor"}, {5, 7, "cursor"}, {3, 6, "cursor"},
      {5, 9, "last"},   {5, 10, "last"},  {1, 8, "last"},
      {9, 9, "cursor"}, {10, 1, "first"}, {2, 6, "cursor (tie with last)"},
  };
  Fill(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to << " via " << c.path);
    Seek(list, static_cast<std::int16_t>(c.from));
    Seek(list, static_cast<std::int16_t>(c.to));
    EXPECT_EQ(list.currentIndex, c.to);
    EXPECT_EQ(CurrentValue(list), c.to);
    Rec r{};
    GetCurrent(list, &r);
    EXPECT_EQ(r.tag, R(c.to).tag);
  }
}

TEST_F(RecordListTest, SeekOutsideTheListDoesNothing) {
  Seek(list, 1);
  EXPECT_EQ(list.currentIndex, 0);
  Fill(4);
  Seek(list, 3);
  // These are the positions just before and just after the four records, and a negative one; the
  // cursor must stay on record 3.
  for (std::int16_t i : {0, 5, -1}) {
    SCOPED_TRACE(i);
    Seek(list, i);
    EXPECT_EQ(list.currentIndex, 3);
    EXPECT_EQ(CurrentValue(list), 3);
  }
}

TEST_F(RecordListTest, AppendKeepsTheCursor) {
  Rec r = R(7);
  AppendRecord(list, &r);
  // Appending to an empty list makes the new record current; later appends leave the cursor where
  // it is.
  EXPECT_EQ(list.currentIndex, 1);
  EXPECT_EQ(CurrentValue(list), 7);
  r = R(8);
  AppendRecord(list, &r);
  EXPECT_EQ(list.currentIndex, 1);
  Rec last{};
  GetLast(list, &last);
  EXPECT_EQ(last.value, 8);
}

TEST_F(RecordListTest, InsertBeforeCurrentTakesTheCursorsPlace) {
  Rec r = R(99);
  InsertBeforeCurrent(list, &r);  // empty: the only record
  EXPECT_EQ(list.currentIndex, 1);
  ClearRecords(list);
  // ClearRecords also resets the element size to 0, so the list must be initialised again before
  // records go in.
  RecordListInit(list, sizeof(Rec));

  Fill(5);
  Seek(list, 3);
  InsertBeforeCurrent(list, &r);
  // The index stays 3 but now names the new record; the old third record has moved to position 4.
  EXPECT_EQ(list.currentIndex, 3);
  EXPECT_EQ(list.count, 6);
  EXPECT_EQ(CurrentValue(list), 99);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 99, 3, 4, 5}));

  Seek(list, 1);
  r = R(0);
  InsertBeforeCurrent(list, &r);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 99, 3, 4, 5}));
  // Reaching the last of seven records shows that the count and the back end still fit after an
  // insertion at the front.
  Seek(list, 7);
  EXPECT_EQ(CurrentValue(list), 5);
}

TEST_F(RecordListTest, DeleteCurrentMovesTheCursorToANeighbour) {
  struct Case {
    int count, at;
    std::vector<int> left;
    int newIndex, newValue;
  };
  // After a deletion the successor takes over the same index. At the end of the list there is
  // none, so the cursor steps back to the predecessor, and deleting the only record leaves index 0
  // and no value.
  const Case cases[] = {
      {5, 3, {1, 2, 4, 5}, 3, 4},
      {5, 1, {2, 3, 4, 5}, 1, 2},
      {5, 5, {1, 2, 3, 4}, 4, 4},
      {1, 1, {}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delete " << c.at << " of " << c.count);
    RecordListInit(list, sizeof(Rec));
    Fill(c.count);
    Seek(list, static_cast<std::int16_t>(c.at));
    DeleteCurrent(list);
    EXPECT_EQ(Values(list), c.left);
    EXPECT_EQ(list.currentIndex, c.newIndex);
    EXPECT_EQ(CurrentValue(list), c.newValue);
  }
  DeleteCurrent(list);  // empty: nothing
  EXPECT_EQ(list.count, 0);
}

TEST_F(RecordListTest, DeleteLastServesAsAStackPop) {
  DeleteLast(list);
  Fill(4);
  // With the cursor on the last record, the pop has to move it to the new last one; further on, a
  // cursor on record 1 stays there while the end is removed.
  Seek(list, 4);
  DeleteLast(list);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.currentIndex, 3);
  EXPECT_EQ(CurrentValue(list), 3);
  Seek(list, 1);
  DeleteLast(list);
  EXPECT_EQ(list.currentIndex, 1);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
  DeleteLast(list);
  DeleteLast(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.currentIndex, 0);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
}

TEST_F(RecordListTest, GetCurrentAndNextWalksAndStaysOnTheLast) {
  Fill(3);
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    Rec r{};
    GetCurrentAndNext(list, &r);
    seen.push_back(r.value);
  }
  // The fourth read repeats the third record, so a caller has to stop by the count and not by
  // waiting for an end mark.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(list.currentIndex, 3);
}

TEST_F(RecordListTest, PutCurrentOverwritesInPlace) {
  Fill(3);
  Seek(list, 2);
  Rec r = R(42);
  PutCurrent(list, &r);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 42, 3}));
}

TEST_F(RecordListTest, ClearRecordsFreesEverythingAndForgetsElemSize) {
  // The reading comes after SetUp and before Fill, so the difference covers just the six appended
  // records.
  std::int64_t before = LiveAllocations();
  Fill(6);
  ClearRecords(list);
  EXPECT_EQ(LiveAllocations(), before);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.currentIndex, 0);
  EXPECT_EQ(list.elemSize, 0);
  EXPECT_EQ(list.first, nullptr);
  RecordListInit(list, sizeof(Rec));
  Fill(2);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
}

}  // namespace
