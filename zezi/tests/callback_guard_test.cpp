// The host's calls into the plug-in's classes pass the suite's guard: no
// exception reaches the host, a silent abort is not reported, any other is
// reported once (the answer for running out of memory is pinned by the
// class tests), and the arguments reach the body unchanged.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "zezi/oii_guard.h"

namespace {

int32_t OII_CALL echo(uint32_t, uint32_t, void* instance, int32_t* cursor) {
  *cursor += 1;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(instance));
}
int32_t OII_CALL aborts(uint32_t, uint32_t) { boundary::Abort(); }
int32_t OII_CALL fails(uint32_t, uint32_t) { throw std::runtime_error("no dictionary"); }

TEST(CallbackGuard, ExceptionsBecomeFailedAndOnlyRealErrorsAreReported) {
  std::vector<std::string> reports;
  auto old = boundary::SetErrorReporter([&](const boundary::TErrorInfo& e) { reports.push_back(e.message); });

  int32_t cursor = 4;
  auto echo_slot = reinterpret_cast<int32_t(OII_CALL*)(uint32_t, uint32_t, void*, int32_t*)>(oii_slot<echo>());
  EXPECT_EQ(echo_slot(0, 0, reinterpret_cast<void*>(intptr_t{77}), &cursor), 77);
  EXPECT_EQ(cursor, 5);

  auto abort_slot = reinterpret_cast<int32_t(OII_CALL*)(uint32_t, uint32_t)>(oii_slot<aborts>());
  EXPECT_EQ(abort_slot(0, 0), OII_E_FAILED);
  EXPECT_TRUE(reports.empty());

  auto fail_slot = reinterpret_cast<int32_t(OII_CALL*)(uint32_t, uint32_t)>(oii_slot<fails>());
  EXPECT_EQ(fail_slot(0, 0), OII_E_FAILED);
  boundary::SetErrorReporter(old);
  EXPECT_EQ(reports, std::vector<std::string>{"no dictionary"});
}

}  // namespace
