/*
 * Two ordered maps, keyed by offset into one arena, record which ranges are free and which are
 * taken; nothing about a block is stored in the arena itself. GetMem moves a range from the free
 * map to the used one, and FreeMem moves it back and joins it to free neighbours, so together the
 * maps cover the arena without gaps. Callers reach this shared state through Heap, which sets up a
 * default-sized arena on first use.
 */
#include "dos/heap.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

#include "dos/dos_io.h"

namespace {

constexpr std::uint32_t kGranule = 8;
constexpr int kRunErrorHeapOverflow = 203;
constexpr int kRunErrorInvalidPointer = 204;

struct HeapState {
  std::unique_ptr<std::byte[]> arena;
  std::uint32_t heapBytes = 0;
  std::map<std::uint32_t, std::uint32_t> freeBlocks;  // offset -> length
  std::map<std::uint32_t, std::uint32_t> usedBlocks;  // offset -> length
};

HeapState heap;

HeapState& Heap() {
  if (!heap.arena) ResetHeap();
  return heap;
}

std::uint32_t Granules(std::uint32_t size) {
  return (size + kGranule - 1) / kGranule * kGranule;
}

}  // namespace

// An arena of the same size is kept and cleared rather than allocated again.
void ResetHeap(std::uint32_t heapBytes) {
  const std::uint32_t bytes = heapBytes / kGranule * kGranule;
  // Taken out first, because assigning a fresh HeapState below would otherwise free the arena that
  // is to be reused.
  std::unique_ptr<std::byte[]> arena = std::move(heap.arena);
  if (arena && heap.heapBytes == bytes)
    std::fill_n(arena.get(), bytes + kGranule, std::byte{0});
  else
    arena = std::make_unique<std::byte[]>(bytes + kGranule);
  heap = HeapState{};
  heap.heapBytes = bytes;
  heap.arena = std::move(arena);
  if (heap.heapBytes > 0) heap.freeBlocks[0] = heap.heapBytes;
}

std::int32_t MaxAvail() {
  std::uint32_t largest = 0;
  for (const auto& [offset, length] : Heap().freeBlocks) largest = std::max(largest, length);
  return static_cast<std::int32_t>(largest);
}

std::int32_t MemAvail() {
  std::uint32_t total = 0;
  for (const auto& [offset, length] : Heap().freeBlocks) total += length;
  return static_cast<std::int32_t>(total);
}

void* GetMem(std::uint32_t size) {
  if (size == 0) return nullptr;
  HeapState& h = Heap();
  std::uint32_t length = Granules(size);
  // The map runs in offset order, so the lowest block that is large enough wins.
  for (auto it = h.freeBlocks.begin(); it != h.freeBlocks.end(); ++it) {
    auto [offset, free] = *it;
    if (free < length) continue;
    h.freeBlocks.erase(it);
    // The rest stays free: 20 bytes from a free block of 64 at 0 take 24 and leave 40 at offset
    // 24.
    if (free > length) h.freeBlocks[offset + length] = free - length;
    h.usedBlocks[offset] = length;
    return h.arena.get() + offset;
  }
  RunError(kRunErrorHeapOverflow);
}

void FreeMem(void* p, std::uint32_t size) {
  if (p == nullptr && size == 0) return;
  HeapState& h = Heap();
  auto at = reinterpret_cast<std::uintptr_t>(p);
  auto base = reinterpret_cast<std::uintptr_t>(h.arena.get());
  if (at < base || at >= base + h.heapBytes) RunError(kRunErrorInvalidPointer);
  auto used = h.usedBlocks.find(static_cast<std::uint32_t>(at - base));
  // Sizes are compared after rounding, so a block taken as 20 bytes may come back as 17 to 24.
  if (used == h.usedBlocks.end() || used->second != Granules(size))
    RunError(kRunErrorInvalidPointer);
  auto [offset, length] = *used;
  h.usedBlocks.erase(used);
  auto next = h.freeBlocks.find(offset + length);
  if (next != h.freeBlocks.end()) {
    length += next->second;
    h.freeBlocks.erase(next);
  }
  // With the following block already merged, only the free block just before offset can end there;
  // it grows in place and keeps its key.
  auto after = h.freeBlocks.lower_bound(offset);
  if (after != h.freeBlocks.begin()) {
    auto before = std::prev(after);
    if (before->first + before->second == offset) {
      before->second += length;
      return;
    }
  }
  h.freeBlocks[offset] = length;
}
