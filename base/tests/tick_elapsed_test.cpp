#include "base/tick_elapsed.h"

#include <gtest/gtest.h>

TEST(TickElapsed, ComparesUnsignedElapsedTimeAcrossTheWrap) {
  struct Case {
    uint32_t start, now, timeout;
    bool exceeded;
  } cases[] = {
      {1000, 1100, 100, false},
      {1000, 1101, 100, true},
      {0xFFFFFF00u, 0xFFFFFFFFu, 0x200, false},  // deadline beyond the wrap
      {0xFFFFFF00u, 0x00000050u, 0x200, false},  // counter wrapped, not yet due
      {0xFFFFFF00u, 0x00000101u, 0x200, true},   // due after the wrap
      {0xFFFFFF00u, 0x10000000u, 100, true},     // long sleep across deadline and wrap
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tick_elapsed_exceeds(c.start, c.now, c.timeout), c.exceeded)
        << c.start << " " << c.now << " " << c.timeout;
  }
}
