/*
 * Checks timed entry into a critical section: the answer a waiter gets when the owner holds on
 * past the time-out, the report that is written, and the end of the process. Holder keeps the
 * section owned by a second thread, so an entry from the test thread has to wait, and
 * expect_report then reads back what that wait left in the file. The fatal case would take the
 * test program down with it, so the program starts itself again as a child and deadlock_child gets
 * stuck there. The check level is set without naming a section, so a test that raises it has to
 * put it back.
 */
#include "base/crit_section.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"

namespace {

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Holds a section from another thread until told to let go.
struct Holder {
  CritSection* cs;
  // Both events are manual-reset and stay signalled once set, so it does not matter which thread
  // gets to its wait first. They are created before the constructor body runs, which the new
  // thread relies on.
  HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = nullptr;

  // Returns once the other thread is inside the section, so an entry tried after this line is
  // certain to meet an owner.
  explicit Holder(CritSection* section) : cs(section) {
    thread = CreateThread(nullptr, 0, hold, this, 0, nullptr);
    WaitForSingleObject(entered, INFINITE);
  }
  // Enters with reference 77 and leaves 0x1234 as the private value; expect_report looks for these
  // two numbers, so they change together.
  static DWORD WINAPI hold(void* arg) {
    auto* self = static_cast<Holder*>(arg);
    cs_enter_ex(self->cs, 77, 0, 1, 1);
    self->cs->private_reference = 0x1234;
    SetEvent(self->entered);
    WaitForSingleObject(self->release, INFINITE);
    cs_leave(self->cs);
    return 0;
  }
  // Lets the thread leave the section and waits for it to finish before closing the handles it
  // uses. The section must therefore outlive the Holder.
  ~Holder() {
    SetEvent(release);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(entered);
    CloseHandle(release);
  }
};

// Checks one report of nine lines starting at index at, the last one empty. The waiter is printed
// in decimal and hex, so 99 reads "99 (0x63)"; the ticks line is compared by its prefix since its
// number varies.
void expect_report(const std::vector<std::string>& lines, size_t at, int waiter, int timeout) {
  ASSERT_GE(lines.size(), at + 8);
  EXPECT_EQ(lines[at], "-------");
  EXPECT_EQ(lines[at + 1].rfind("Critical Section deadlock detected, ", 0), 0u) << lines[at + 1];
  EXPECT_EQ(
      lines[at + 2], "ThreadRef of thread attempting to enter section: " + std::to_string(waiter) + " (0x" + [&] {
        char b[16];
        std::snprintf(b, sizeof b, "%X", waiter);
        return std::string(b);
      }() + ")");
  EXPECT_EQ(lines[at + 3], "ThreadRef of thread marked as owning section:    77 (0x4D)");
  EXPECT_EQ(lines[at + 4], "Owning thread's private reference value:         4660 (0x1234)");
  EXPECT_EQ(lines[at + 5], "Timeout interval defined for section (ms):       " + std::to_string(timeout));
  EXPECT_EQ(lines[at + 6].rfind("Difference between entry and current ticks:      ", 0), 0u);
  EXPECT_EQ(lines[at + 7], "-------");
  EXPECT_EQ(lines[at + 8], "");
}

// Runs this test program again as a child and returns its Windows exit code.
DWORD run_deadlock_child(const std::string& args) {
  return run_child("\"" + program_path() + "\" --child deadlock " + args, 60000);
}

TEST(CritSection, InitDefaultsAndPlainEntryAtLevelOne) {
  CritSection cs;
  cs_init(&cs, 0, nullptr, 1);
  EXPECT_EQ(cs.timeout, CS_DEFAULT_TIMEOUT);
  EXPECT_EQ(cs_get_check_level(), 1);
  // Starts from a known value, so the check after cs_enter shows that 55 was not stored.
  cs.owner_reference = 0;
  cs_enter(&cs, 55);
  EXPECT_EQ(cs.owner_reference, 0);  // plain entry changes no field
  cs_leave(&cs);
  EXPECT_EQ(cs_enter_ex(&cs, 56, 0, 1, 1), 1);  // watched from level 1
  EXPECT_EQ(cs.owner_reference, 56);
  cs_leave(&cs);
  EXPECT_EQ(cs.owner_reference, 0);
  // The setter returns the level it replaces: 1 here, then 2 on the next line, which also restores
  // the level for later tests.
  EXPECT_EQ(cs_set_check_level(2), 1);
  EXPECT_EQ(cs_set_check_level(1), 2);
  cs_delete(&cs);
}

TEST(CritSection, NoExitTimeOutReportsAndDoesNotEnter) {
  TempFolder folder{"base_test"};
  const std::string report = folder.file("cs_noexit_report.txt");
  CritSection cs;
  cs_init(&cs, 50, report.c_str(), 5);
  {
    // The inner scope ends the Holder, and with it the ownership, before the final entry below.
    Holder holder(&cs);
    EXPECT_EQ(cs_enter_ex(&cs, 99, 30, 5, 1), 0);
    EXPECT_EQ(cs.owner_reference, 77);
    EXPECT_EQ(cs_enter_ex(&cs, 98, 30, 5, 1), 0);  // appended, not replaced
  }
  const auto lines = read_lines(report);
  // Two time-outs at nine lines each.
  EXPECT_EQ(lines.size(), 18u);
  expect_report(lines, 0, 99, 50);  // the wrapper's own time-out is printed
  expect_report(lines, 9, 98, 50);
  // Not held: another entry succeeds at once.
  EXPECT_EQ(cs_enter_ex(&cs, 5, 0, 1, 1), 1);
  cs_leave(&cs);
  cs_delete(&cs);
}

uint32_t fake_now;
// Time moves by being read: a waiter has to poll the source to reach its deadline.
uint32_t fake_ticks() { return fake_now += 0x40; }

TEST(CritSection, DeadlineAcrossTheTickWrap) {
  CritSection cs;
  cs_init(&cs, 0x200, nullptr, 0);
  Holder holder(&cs);
  fake_now = 0xFFFFFF00u;
  // Set after the Holder is inside, so its entry uses up none of the fake ticks. The first read
  // gives 0xFFFFFF40, and 0x200 later is 0x140 after the wrap, within the range checked below.
  cs_set_tick_source(fake_ticks);
  EXPECT_EQ(cs_enter_ex(&cs, 1, 0, 0, 1), 0);
  cs_set_tick_source(nullptr);
  // It waited past the wrap: start + 0x200 was reached, not cut short.
  EXPECT_GE(fake_now, 0x100u);
  EXPECT_LT(fake_now, 0x200u);
}

TEST(CritSection, TimeOutEndsTheProcessWithTheDeadlockCode) {
  TempFolder folder{"base_test"};
  const std::string report = folder.file("cs_exit_report.txt");
  EXPECT_EQ(run_deadlock_child("\"" + report + "\""), CS_DEADLOCK_EXIT_CODE);  // report file created
  EXPECT_EQ(run_deadlock_child("\"" + report + "\""), CS_DEADLOCK_EXIT_CODE);  // and appended to
  const auto lines = read_lines(report);
  EXPECT_EQ(lines.size(), 18u);
  // 2048 and 100 are the reference and the time-out that deadlock_child uses.
  expect_report(lines, 0, 2048, 100);
  expect_report(lines, 9, 2048, 100);
}

}  // namespace

// Child: another thread holds the section, the check level is 2 and a
// plain cs_enter must end this process.
int deadlock_child(int argc, char** argv) {
  // Static, and the Holder is never deleted, so both still exist while the process is being ended
  // from inside cs_enter.
  static CritSection cs;
  cs_init(&cs, 100, argc > 0 ? argv[0] : nullptr, 10);
  static Holder* holder = new Holder(&cs);
  (void)holder;
  cs_set_check_level(2);
  cs_enter(&cs, 2048);
  return 1;  // not reached
}
