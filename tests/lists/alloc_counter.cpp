/*
 * Keeps one atomic count of live heap blocks: the replaced operator new forms add one through
 * Allocate once malloc succeeds, and the delete forms subtract one through Release unless given
 * null.
 */
#include "lists/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> live{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would be taken for failure here.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++live;
  return p;
}

void Release(void* p) {
  if (!p) return;
  --live;
  std::free(p);
}
}  // namespace

std::int64_t LiveAllocations() {
  return live.load();
}

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
