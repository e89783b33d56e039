// Running out of memory on purpose: while a FailingAllocations lives, the
// test program's operator new throws std::bad_alloc once the given number
// of allocations has succeeded.
#pragma once

class FailingAllocations {
 public:
  explicit FailingAllocations(int succeeding);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
  // Whether an allocation was refused.
  static bool refused();
};
