// The conventional-memory heap: largest free block and free total, merging of freed
// neighbours, and the run-time errors of overflow and bad pointers.

#include <gtest/gtest.h>

#include <cstring>

#include "dos/heap.h"
#include "dos_tree.h"

namespace {

// The heap is reached through free functions and outlives a test, so each test sets its own size
// and TearDown resets it. Captured output lets the run-time error text be compared.
class Heap : public ::testing::Test {
 protected:
  void SetUp() override { machine_.captureStdout(&stdout_); }
  void TearDown() override { ResetHeap(); }
  Machine machine_;
  std::string stdout_;
};

TEST_F(Heap, StartsWithOneFreeBlockOfTheWholeHeap) {
  ResetHeap();
  EXPECT_EQ(MaxAvail(), 400 * 1024);
  EXPECT_EQ(MemAvail(), 400 * 1024);
  // The odd byte is lost: only whole granules count, so 1001 gives 1000.
  ResetHeap(1001);
  EXPECT_EQ(MemAvail(), 1000);
}

TEST_F(Heap, BlocksTakeWholeGranulesAndFreedNeighboursMerge) {
  ResetHeap(1000);
  void* a = GetMem(400);
  void* b = GetMem(197);  // 200 with its granules
  void* c = GetMem(400);
  EXPECT_EQ(MemAvail(), 0);
  FreeMem(a, 400);
  FreeMem(c, 400);
  EXPECT_EQ(MemAvail(), 800);
  EXPECT_EQ(MaxAvail(), 400);  // two holes of 400
  // Freed with the size asked for, not the rounded 200; the block joins the holes on both sides,
  // 400 + 200 + 400.
  FreeMem(b, 197);
  EXPECT_EQ(MaxAvail(), 1000);
}

TEST_F(Heap, BlocksDoNotOverlapAndFirstFitReusesHoles) {
  ResetHeap(4096);
  auto* a = static_cast<unsigned char*>(GetMem(100));
  auto* b = static_cast<unsigned char*>(GetMem(100));
  std::memset(a, 0xAA, 100);
  std::memset(b, 0xBB, 100);
  EXPECT_EQ(a[99], 0xAA);
  EXPECT_GE(b, a + 100);
  FreeMem(a, 100);
  // The hole at a comes before the free space after b, so first fit returns a again.
  EXPECT_EQ(GetMem(50), a);
}

TEST_F(Heap, OverflowAndBadPointersAreRunTimeErrors) {
  ResetHeap(1024);
  void* a = GetMem(512);
  int local = 0;
  // Only 1024 - 512 = 512 bytes are left, so 600 cannot fit.
  EXPECT_EQ(HaltCodeOf([] { GetMem(600); }), 203);
  EXPECT_EQ(HaltCodeOf([&] { FreeMem(&local, 4); }), 204);
  EXPECT_EQ(HaltCodeOf([&] { FreeMem(a, 100); }), 204);  // wrong size
  FreeMem(a, 512);
  EXPECT_EQ(HaltCodeOf([&] { FreeMem(a, 512); }), 204);  // freed twice
  // The refused calls changed nothing: the whole heap is one block again.
  EXPECT_EQ(MaxAvail(), 1024);
  // Compares just the first message, 19 characters with its newline.
  EXPECT_EQ(stdout_.substr(0, 19), "Runtime error 203.\n");
}

}  // namespace
