// The kit's sort through load, compare and store steps over an array it does not own.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "textkit/record_sort.h"

namespace {

// Sorts five small records through caller-supplied load, compare and store steps, and checks the
// resulting order and the number of steps. The sort sees only element numbers and raw buffers, so
// the lambdas own the access to the vector.
struct Item {
  char name[4];
  int order;  // position before sorting
};

TEST(RecordSort, SortsThroughTheStepsAndKeepsEqualElementsInOrder) {
  std::vector<Item> items = {{"dd", 1}, {"bb", 2}, {"dd", 3}, {"aa", 4}, {"bb", 5}};
  int loads = 0, stores = 0;
  SortRecords(
      static_cast<std::uint16_t>(items.size()), sizeof(Item),
      [&](std::uint16_t i, void* buffer) {
        ++loads;
        // Element numbers start at 1, hence the subtraction.
        std::memcpy(buffer, &items[i - 1], sizeof(Item));
      },
      [](const void* a, const void* b) {
        return std::strcmp(static_cast<const Item*>(a)->name, static_cast<const Item*>(b)->name) <
               0;
      },
      [&](std::uint16_t i, const void* buffer) {
        ++stores;
        std::memcpy(&items[i - 1], buffer, sizeof(Item));
      });
  std::string order;
  for (const Item& item : items) order += std::to_string(item.order);
  // aa4, bb2, bb5, dd1, dd3: the equal names keep their first order.
  EXPECT_EQ(order, "42513");
  // One load and one store per element, however many compares are made.
  EXPECT_EQ(loads, 5);
  EXPECT_EQ(stores, 5);
}

TEST(RecordSort, NoElementsNoSteps) {
  bool called = false;
  SortRecords(
      0, 8, [&](std::uint16_t, void*) { called = true; },
      [&](const void*, const void*) { return called = true; },
      [&](std::uint16_t, const void*) { called = true; });
  EXPECT_FALSE(called);
}

}  // namespace
