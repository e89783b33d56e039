/*
 * Replaces the global operator new and delete with versions over malloc and free that can fail on
 * request. FailNthAllocation arms a per-thread countdown and its destructor disarms it; the array
 * and nothrow forms below go through the plain operator new, so they share one count.
 */
#include "host/testing/failing_alloc.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t countdown = 0;  // 0: not armed
thread_local bool failed = false;
}  // namespace

FailNthAllocation::FailNthAllocation(std::size_t n) {
  countdown = n;
  failed = false;
}
FailNthAllocation::~FailNthAllocation() { countdown = 0; }
bool FailNthAllocation::fired() const { return failed; }

void* operator new(std::size_t size) {
  // With n = 2 the first call leaves 1 and succeeds; the second reaches 0, which also disarms the
  // countdown.
  if (countdown != 0 && --countdown == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhaustion.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
