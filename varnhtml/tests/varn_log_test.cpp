#include "varn_log.h"

#include <gtest/gtest.h>

#include "temp_home.h"
#include "warn_list.h"

namespace {

TEST(VarnLog, WritesOnlyWhileTheFileExistsAndUpToTheLevel) {
  TempHome home;
  LogToHome scope(home, '3');
  VarnLog& log = varn_log();
  log.LogMessage("2no file yet");
  EXPECT_FALSE(home.exists("varnhtml.log"));
  EXPECT_FALSE(log.active);

  home.write("varnhtml.log", "");
  const struct {
    char level;
    const char* message;
    bool written;
  } cases[] = {{'3', "5detail", false}, {'3', "2failure", true}, {'3', "3equal", true},
               {'7', "7trace", true},   {'1', "2failure", false}, {'1', "1start", true}};
  std::string expected;
  for (const auto& c : cases) {
    log.level = c.level;
    log.LogMessage(c.message);
    if (c.written) expected += std::string("09:05:07 ") + (c.message + 1) + "\r\n";
  }
  EXPECT_EQ(home.read("varnhtml.log"), expected);
  EXPECT_TRUE(log.active);
  EXPECT_EQ(log.path, home.file("varnhtml.log"));
}

TEST(VarnLog, RotatesPastFiftyThousandBytes) {
  for (size_t size : {size_t{50000}, size_t{50001}}) {
    SCOPED_TRACE(size);
    TempHome home;
    LogToHome scope(home);
    home.write("varnhtml.log", std::string(size, 'x'));
    home.write("varnhtml.bck", "older backup");
    varn_log().LogMessage("2new line");
    if (size == 50000) {
      EXPECT_EQ(home.read("varnhtml.log"), std::string(size, 'x') + "09:05:07 new line\r\n");
      EXPECT_EQ(home.read("varnhtml.bck"), "older backup");
    } else {
      EXPECT_EQ(home.read("varnhtml.log"), "09:05:07 new line\r\n");
      EXPECT_EQ(home.read("varnhtml.bck"), std::string(size, 'x'));
    }
  }
}

TEST(WarnList, LoadsSortedWithoutDuplicates) {
  TempHome home, base;
  LogToHome scope(home);
  base.write("varnwarn.txt", "from.base\r\n");
  home.write("varnwarn.txt", "Example.com\r\n;comment\r\n\r\nexample.COM\r\n example\r\nzeta.org\r\nalpha.net");
  WarnList list;
  list.Load(home.path(), base.path());
  std::vector<std::string> entries(list.Entries().begin(), list.Entries().end());
  EXPECT_EQ(entries, (std::vector<std::string>{" example", "alpha.net", "Example.com", "zeta.org"}));
  EXPECT_TRUE(list.Contains("EXAMPLE.com"));
  EXPECT_TRUE(list.AnyEntryIn("http://www.ZETA.org/x"));
  EXPECT_FALSE(list.AnyEntryIn("http://other.test/"));

  TempHome empty;
  list.Load(empty.path(), base.path());
  EXPECT_TRUE(list.Contains("from.base"));
  list.Load(empty.path(), empty.path());
  EXPECT_TRUE(list.Entries().empty());
}

}  // namespace
