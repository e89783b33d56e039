/*
 * Drives ViewerPool through Acquire, Park and Check over fake windows and forms kept in memory, so
 * no real window is opened. Viewer numbers start at 1, and the log vector passed to Acquire
 * collects the lines that the tests compare word for word. Each test has its own pool and its own
 * FakeForms, so nothing carries over from one to the next.
 */
#include "varnhtml/viewer_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Windows as numbers; forms remember their parent.
struct FakeForms : IViewerForms {
  // Numbers that count as existing windows. Erasing one plays a window that was closed behind the
  // pool's back.
  std::set<uintptr_t> windows{100, 101, 102, 103};
  std::map<void*, uintptr_t> forms;
  // Starts at 1 so that no form is ever a null pointer.
  int next = 1;
  bool IsWindow(uintptr_t wnd) override { return windows.count(wnd) != 0; }
  void* CreateForm(uintptr_t parent) override {
    void* form = reinterpret_cast<void*>(static_cast<uintptr_t>(next++));
    forms[form] = parent;
    return form;
  }
  void DestroyForm(void* form) override { forms.erase(form); }
  void Reparent(void* form, uintptr_t parent) override { forms[form] = parent; }
};

TEST(ViewerPool, ThirtyThirdViewerFindsNoSlot) {
  FakeForms forms;
  ViewerPool pool;
  std::vector<std::string> log;
  for (uint32_t n = 1; n <= 32; ++n) EXPECT_EQ(pool.Acquire(100, 1, nullptr, forms, log), n);
  // Drops the lines of the 32 creations, so that the comparison sees the refusal alone.
  log.clear();
  EXPECT_EQ(pool.Acquire(100, 1, nullptr, forms, log), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"2CV too many viewers"});
}

TEST(ViewerPool, DestroyParksAndTheNextCreationReusesWithCountersCleared) {
  FakeForms forms;
  ViewerPool pool;
  std::vector<std::string> log;
  ASSERT_EQ(pool.Acquire(100, 1, nullptr, forms, log), 1u);
  void* form = pool.Slot(1).form;
  // Both counters are made nonzero, otherwise the check for clearing them would pass without any
  // clearing.
  pool.Slot(1).hits = 5;
  pool.Slot(1).downloads = 2;
  pool.Park(1, forms);
  EXPECT_EQ(pool.Check(1), ViewerEntry::not_in_use);
  // Parking keeps the form and only moves it to parent 0; the same pointer comes back on reuse.
  EXPECT_EQ(forms.forms[form], 0u);
  log.clear();
  EXPECT_EQ(pool.Acquire(101, 1, nullptr, forms, log), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"7CV re-using #1"});
  EXPECT_EQ(pool.Slot(1).form, form);
  EXPECT_EQ(forms.forms[form], 101u);
  EXPECT_EQ(pool.Slot(1).hits + pool.Slot(1).downloads, 0u);
}

TEST(ViewerPool, ParentNotAWindowIsParkedAtOnceAndReusedLater) {
  FakeForms forms;
  ViewerPool pool;
  std::vector<std::string> log;
  EXPECT_EQ(pool.Acquire(999, 1, nullptr, forms, log), 1u);
  EXPECT_EQ(pool.Check(1), ViewerEntry::not_in_use);
  EXPECT_EQ(pool.Acquire(100, 1, nullptr, forms, log), 1u);
  EXPECT_EQ(pool.Check(1), ViewerEntry::ok);
}

// Two message windows: both viewers live, each with its own callback and
// reference; when the first window goes, its slot is recycled and a new
// viewer gets the next free number.
TEST(ViewerPool, LiveViewersKeepTheirSlotsAndCallbacks) {
  FakeForms forms;
  ViewerPool pool;
  std::vector<std::string> log;
  int ref_a = 0, ref_b = 0;
  ASSERT_EQ(pool.Acquire(100, 11, &ref_a, forms, log), 1u);
  ASSERT_EQ(pool.Acquire(101, 12, &ref_b, forms, log), 2u);
  EXPECT_EQ(pool.Check(1), ViewerEntry::ok);
  EXPECT_EQ(pool.Slot(1).ref, &ref_a);
  EXPECT_EQ(pool.Slot(1).callback, 11u);
  EXPECT_EQ(pool.Slot(2).ref, &ref_b);
  EXPECT_EQ(pool.Slot(2).callback, 12u);

  // Park is not called here: the next Acquire has to notice through IsWindow that the parent is
  // gone. It frees slot 1 but still hands out 3, not the slot it has just recycled.
  forms.windows.erase(100);
  log.clear();
  EXPECT_EQ(pool.Acquire(102, 13, nullptr, forms, log), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"7CV Viewer not being used, recycled", "7CV created #3"}));
  EXPECT_EQ(pool.Check(1), ViewerEntry::not_in_use);
  EXPECT_EQ(forms.forms.size(), 2u);
}

TEST(ViewerPool, EntryChecks) {
  FakeForms forms;
  ViewerPool pool;
  std::vector<std::string> log;
  pool.Acquire(100, 1, nullptr, forms, log);
  pool.Acquire(100, 1, nullptr, forms, log);
  pool.Park(2, forms);
  // Valid numbers run from 1 to 32. Number 3 was never acquired and reads the same as the parked
  // 2.
  const struct {
    uint32_t viewer;
    ViewerEntry entry;
  } cases[] = {{0, ViewerEntry::out_of_range},  {1, ViewerEntry::ok},
               {2, ViewerEntry::not_in_use},    {3, ViewerEntry::not_in_use},
               {33, ViewerEntry::out_of_range}, {0xFFFFFFFFu, ViewerEntry::out_of_range}};
  for (const auto& c : cases) EXPECT_EQ(pool.Check(c.viewer), c.entry) << c.viewer;
}

}  // namespace
