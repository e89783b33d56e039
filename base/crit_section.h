// A critical section that detects callers waiting too long for it. With the
// check level raised, entering becomes a loop of try-enter and sleep; a wait
// that outlasts the time-out appends a deadlock report to a text file and
// ends the process with exit code 983226.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

constexpr uint32_t CS_DEFAULT_TIMEOUT = 60000;
constexpr UINT CS_DEADLOCK_EXIT_CODE = 983226;  // 0xF00BA

struct CritSection {
  CRITICAL_SECTION section;
  int32_t owner_reference;
  int32_t private_reference;
  uint32_t timeout;
  uint32_t entry_tick;
  const char* report_path;  // the caller's string, not copied
  uint32_t sleep;
};

#if !defined(_WIN64)
static_assert(sizeof(CRITICAL_SECTION) == 24);
static_assert(offsetof(CritSection, owner_reference) == 24 && offsetof(CritSection, timeout) == 32 &&
              offsetof(CritSection, report_path) == 40 && sizeof(CritSection) == 48);
#endif

CritSection* cs_init(CritSection* cs, uint32_t timeout, const char* report_path, uint32_t sleep);
void cs_delete(CritSection* cs);
void cs_enter(CritSection* cs, int32_t reference);
int cs_enter_ex(CritSection* cs, int32_t reference, uint32_t timeout, uint32_t sleep, int no_exit);
void cs_leave(CritSection* cs);
int32_t cs_set_check_level(int32_t level);
int32_t cs_get_check_level();

// Tests replace the tick source to cross the 32-bit wrap; NULL restores GetTickCount.
using CsTickSource = uint32_t (*)();
void cs_set_tick_source(CsTickSource source);
