// Running out of memory on demand, for code that must survive it: while a
// FailNthAllocation lives, the n-th allocation made on its thread throws
// std::bad_alloc and every other one succeeds.
#pragma once

#include <cstddef>

class FailNthAllocation {
 public:
  explicit FailNthAllocation(std::size_t n);
  ~FailNthAllocation();
  FailNthAllocation(const FailNthAllocation&) = delete;
  FailNthAllocation& operator=(const FailNthAllocation&) = delete;

  // Whether the n-th allocation was reached (and failed).
  bool fired() const;
};
