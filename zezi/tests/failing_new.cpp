#include "zezi/tests/failing_new.h"

#include <cstdlib>
#include <new>

namespace {
bool armed = false;
bool refused_one = false;
int left = 0;
}  // namespace

FailingAllocations::FailingAllocations(int succeeding) {
  left = succeeding;
  refused_one = false;
  armed = true;
}

FailingAllocations::~FailingAllocations() { armed = false; }

bool FailingAllocations::refused() { return refused_one; }

// The program's own operator new: malloc-based like the library's, so the
// library's operator delete frees what it returns.
void* operator new(std::size_t size) {
  if (armed && left-- <= 0) {
    refused_one = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
