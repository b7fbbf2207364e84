#pragma once
// The kit's sort for arrays it does not own: it is handed the number of elements and three
// steps over the caller's array (load element i into a buffer, compare two buffers, store a
// buffer as element i) and puts the elements in ascending order. Elements that compare
// equal keep their order.

#include <cstddef>
#include <cstdint>
#include <functional>

using SortLoadStep = std::function<void(std::uint16_t index, void* buffer)>;
using SortLessStep = std::function<bool(const void* a, const void* b)>;
using SortStoreStep = std::function<void(std::uint16_t index, const void* buffer)>;

// Elements are numbered 1..count; each buffer holds elemSize bytes.
void SortRecords(std::uint16_t count, std::size_t elemSize, const SortLoadStep& load,
                 const SortLessStep& less, const SortStoreStep& store);
