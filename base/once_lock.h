// A critical section that is ready whichever thread uses it first: declare
// it as a function-local static (the compiler guards its construction).
#pragma once

#include <windows.h>

class OnceLock {
 public:
  OnceLock() { InitializeCriticalSection(&section_); }
  OnceLock(const OnceLock&) = delete;
  OnceLock& operator=(const OnceLock&) = delete;

  class Guard {
   public:
    explicit Guard(OnceLock& lock) : lock_(lock) { EnterCriticalSection(&lock_.section_); }
    ~Guard() { LeaveCriticalSection(&lock_.section_); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    OnceLock& lock_;
  };

 private:
  CRITICAL_SECTION section_;
};
