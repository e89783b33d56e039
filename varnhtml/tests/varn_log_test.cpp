#include "varnhtml/varn_log.h"

#include <gtest/gtest.h>

#include "varnhtml/tests/temp_home.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/warn_list.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// A folder under an 8-bit name, made by the system's own call for such names.
#ifdef _WIN32
bool make_directory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != FALSE; }
#else
bool make_directory(const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }
#endif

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
  } cases[] = {{'3', "5detail", false}, {'3', "2failure", true},  {'3', "3equal", true},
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

TEST(VarnLog, KeepsItsLinesWhenTheBackupCannotBeReplaced) {
  TempHome home;
  LogToHome scope(home);
  home.write("varnhtml.log", std::string(50001, 'x'));
  std::filesystem::create_directories(home.path() + "varnhtml.bck");
  home.write("varnhtml.bck/kept", "in the way");
  varn_log().LogMessage("2new line");
  const std::string log = home.read("varnhtml.log");
  EXPECT_EQ(log.find_first_not_of('x'), 50001u);
  EXPECT_EQ(log.substr(50001), "09:05:07 new line\r\n");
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

// The home directory comes as 8-bit text of the system code page; a name
// with a byte such as 0x80 ("€" in code page 1252) must reach the same files.
TEST(VarnLog, HomeWithAnEightBitNameFindsItsFiles) {
  TempHome parent;
  const std::string home = parent.file("h\x80me") + parent.path().back();
  ASSERT_TRUE(make_directory(home));
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(home + name, std::ios::binary) << bytes;
  };
  write("varnhtml.ini", "wantbl=1\r\n");
  write("varnwarn.txt", "known.test\r\n");
  write("varnhtml.log", std::string(50001, 'x'));

  LogToHome scope(parent);
  varn_log().home = home;
  VarnSettings settings;
  ReadSettingsFile(settings, home, parent.path());
  EXPECT_TRUE(settings.wantbl);
  WarnList list;
  list.Load(home, parent.path());
  EXPECT_TRUE(list.Contains("known.test"));

  std::ifstream log(home + "varnhtml.log", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.substr(0, 14), "09:05:07 Black");  // rotated, then written
  EXPECT_TRUE(varn_log().active);
}

}  // namespace
