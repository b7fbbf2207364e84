#pragma once
// The program's heap in conventional memory: a fixed arena from which blocks are taken
// and given back as the run time's allocator does (8-byte granules, first fit, free
// neighbours merged), so the largest free block and the free total answer as on the PC
// and a caller can choose memory or a swap file by them. Asking for a block larger than
// any free one ends the program with the heap-overflow error (203); giving back a block
// that was not taken ends it with the invalid-pointer error (204).

#include <cstdint>

inline constexpr std::uint32_t kDefaultHeapBytes = 400 * 1024;

// Empties the heap and gives it heapBytes (rounded down to whole granules).
void ResetHeap(std::uint32_t heapBytes = kDefaultHeapBytes);

// Size of the largest free block, and the total of free memory, in bytes.
std::int32_t MaxAvail();
std::int32_t MemAvail();

// A block of size bytes (null for 0); FreeMem gives it back with the same size.
void* GetMem(std::uint32_t size);
void FreeMem(void* p, std::uint32_t size);
