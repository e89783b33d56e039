#include "varnhtml/cache_index.h"

#include <gtest/gtest.h>

namespace {

TEST(CacheIndex, LinesAndNumbers) {
  EXPECT_EQ(FormatCacheIndex("ABC", "rmt1001.tmp"), "ABC\trmt1001.tmp\r\n");
  const CacheIndexLine line = ParseCacheIndex("KEY\tC:\\home\\RmtFiles\\rmt1001.tmp\r\nignored");
  EXPECT_EQ(line.key, "KEY");
  EXPECT_EQ(line.data_file, "rmt1001.tmp");
  EXPECT_EQ(ParseCacheIndex("no tab here\r\n").key, "");

  // clang-format off
  const struct {
    const char* name;
    bool ok;
    uint32_t number;
  } cases[] = {{"rmt1042.tmp", true, 1042}, {"rmt1042.cac", true, 1042}, {"rmt10000.tmp", true, 10000},
               {"RMT7.tmp", true, 7},       {"other.txt", false, 0},   {"rmt.tmp", false, 0},
               {"rmt99999999999.tmp", false, 0}};
  // clang-format on
  for (const auto& c : cases) {
    uint32_t n = 0;
    EXPECT_EQ(CacheFileNumber(c.name, n), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.name;
    }
  }
  EXPECT_EQ(CacheDataFileName(1043), "rmt1043.tmp");
  EXPECT_EQ(CacheIndexFileName(10001), "rmt10001.cac");
}

}  // namespace
