#include "boundary/guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace boundary;

// Collects what reaches the reporter while it lives.
struct Reports {
  std::vector<std::string> lines;
  TErrorReporter old;
  Reports() {
    old = SetErrorReporter([this](const TErrorInfo& e) { lines.push_back(std::string(e.where) + ": " + e.message); });
  }
  ~Reports() { SetErrorReporter(old); }
};

struct Case {
  const char* name;
  void (*thrower)();
  std::vector<std::string> expected;  // what one guarded call reports
};

const Case kCases[] = {
    {"silent abort", [] { Abort(); }, {}},
    {"abort thrown as a type", [] { throw EAbort(); }, {}},
    {"runtime error", [] { throw std::runtime_error("disk full"); }, {"Edge: disk full"}},
    {"out of memory", [] { throw std::bad_alloc(); }, {"Edge: std::bad_alloc"}},
    {"not an exception class", [] { throw 7; }, {"Edge: unknown exception"}},
};

TEST(Guard, AbortIsSilentAndEveryOtherExceptionIsReportedOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    {
      Reports r;
      EXPECT_EQ(Guard("Edge", -1,
                      [&]() -> int {
                        c.thrower();
                        return 1;
                      }),
                -1);
      EXPECT_EQ(r.lines, c.expected);
    }
    {
      Reports r;
      bool after = false;
      GuardVoid("Edge", [&] {
        c.thrower();
        after = true;
      });
      EXPECT_FALSE(after);
      EXPECT_EQ(r.lines, c.expected);
    }
  }
}

TEST(Guard, ABodyThatReturnsPassesItsResultAndReportsNothing) {
  Reports r;
  EXPECT_EQ(Guard("Edge", -1, [] { return 4; }), 4);
  int ran = 0;
  GuardVoid("Edge", [&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(r.lines.empty());
}

TEST(Guard, AThrowingReporterDoesNotEscapeTheBoundary) {
  TErrorReporter old = SetErrorReporter([](const TErrorInfo&) { throw std::runtime_error("reporter"); });
  EXPECT_EQ(Guard("Edge", 0, []() -> int { throw std::runtime_error("x"); }), 0);
  SetErrorReporter(old);
}

TEST(Guard, SettingNoReporterRestoresTheDefault) {
  Reports r;
  SetErrorReporter(nullptr);
  // The default reporter takes the report; ours sees nothing.
  EXPECT_EQ(Guard("Edge", 0, []() -> int { throw std::runtime_error("to the debugger"); }), 0);
  EXPECT_TRUE(r.lines.empty());
}

}  // namespace
