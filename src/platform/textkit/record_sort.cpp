/*
 * Loads all elements into buffers of its own, sorts those and only then stores them, so the
 * caller's array keeps its old order while less runs. A count of 0 calls no step.
 */
#include "textkit/record_sort.h"

#include <algorithm>
#include <vector>

void SortRecords(std::uint16_t count, std::size_t elemSize, const SortLoadStep& load,
                 const SortLessStep& less, const SortStoreStep& store) {
  std::vector<std::vector<std::uint8_t>> elements(count, std::vector<std::uint8_t>(elemSize));
  for (std::uint16_t i = 0; i < count; ++i)
    load(static_cast<std::uint16_t>(i + 1), elements[i].data());
  std::stable_sort(elements.begin(), elements.end(),
                   [&](const auto& a, const auto& b) { return less(a.data(), b.data()); });
  for (std::uint16_t i = 0; i < count; ++i)
    store(static_cast<std::uint16_t>(i + 1), elements[i].data());
}
