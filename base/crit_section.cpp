#include "base/crit_section.h"

#include <cstdio>

#include "base/date_names.h"
#include "base/tick_elapsed.h"

namespace {

int32_t check_level = 1;

uint32_t system_ticks() { return GetTickCount(); }
CsTickSource tick_source = system_ticks;

void write_report(const CritSection* cs, int32_t reference, uint32_t now) {
  if (!cs->report_path) return;
  FILE* f = std::fopen(cs->report_path, "r+t");
  if (!f) f = std::fopen(cs->report_path, "w+t");
  if (!f) return;
  std::fseek(f, 0, SEEK_END);
  SYSTEMTIME t;
  GetLocalTime(&t);
  std::fprintf(f, "-------\n");
  std::fprintf(f, "Critical Section deadlock detected, %s, %d %s %d, %d:%02d:%02d\n", english_day_name(t.wDayOfWeek),
               t.wDay, english_month_name(t.wMonth), t.wYear, t.wHour, t.wMinute, t.wSecond);
  std::fprintf(f, "ThreadRef of thread attempting to enter section: %d (0x%X)\n", reference,
               static_cast<unsigned>(reference));
  std::fprintf(f, "ThreadRef of thread marked as owning section:    %d (0x%X)\n", cs->owner_reference,
               static_cast<unsigned>(cs->owner_reference));
  std::fprintf(f, "Owning thread's private reference value:         %d (0x%X)\n", cs->private_reference,
               static_cast<unsigned>(cs->private_reference));
  std::fprintf(f, "Timeout interval defined for section (ms):       %d\n", static_cast<int>(cs->timeout));
  std::fprintf(f, "Difference between entry and current ticks:      %d\n", static_cast<int>(now - cs->entry_tick));
  std::fprintf(f, "-------\n\n");
  std::fclose(f);
}

// The watched entry: 1 once entered, 0 on a time-out when told not to exit.
int watched_enter(CritSection* cs, int32_t reference, uint32_t timeout, uint32_t sleep, bool may_exit) {
  bool waiting = false;
  uint32_t start = 0;
  while (!TryEnterCriticalSection(&cs->section)) {
    const uint32_t now = tick_source();
    if (!waiting) {
      waiting = true;
      start = now;
    } else if (tick_elapsed_exceeds(start, now, timeout)) {
      write_report(cs, reference, now);
      if (may_exit) ExitProcess(CS_DEADLOCK_EXIT_CODE);
      return 0;
    }
    Sleep(sleep);
  }
  cs->owner_reference = reference;
  cs->private_reference = 0;
  cs->entry_tick = tick_source();
  return 1;
}

}  // namespace

CritSection* cs_init(CritSection* cs, uint32_t timeout, const char* report_path, uint32_t sleep) {
  InitializeCriticalSection(&cs->section);
  cs->owner_reference = 0;
  cs->private_reference = 0;
  cs->timeout = timeout ? timeout : CS_DEFAULT_TIMEOUT;
  cs->entry_tick = 0;
  cs->report_path = report_path;
  cs->sleep = sleep;
  return cs;
}

void cs_delete(CritSection* cs) { DeleteCriticalSection(&cs->section); }

void cs_enter(CritSection* cs, int32_t reference) {
  if (check_level <= 1) {
    EnterCriticalSection(&cs->section);
    return;
  }
  watched_enter(cs, reference, cs->timeout, cs->sleep, true);
}

int cs_enter_ex(CritSection* cs, int32_t reference, uint32_t timeout, uint32_t sleep, int no_exit) {
  if (check_level == 0) {
    EnterCriticalSection(&cs->section);
    return 1;
  }
  return watched_enter(cs, reference, timeout ? timeout : cs->timeout, sleep, no_exit != 1);
}

void cs_leave(CritSection* cs) {
  cs->owner_reference = 0;
  LeaveCriticalSection(&cs->section);
}

int32_t cs_set_check_level(int32_t level) {
  const int32_t previous = check_level;
  check_level = level;
  return previous;
}

int32_t cs_get_check_level() { return check_level; }

void cs_set_tick_source(CsTickSource source) { tick_source = source ? source : system_ticks; }
